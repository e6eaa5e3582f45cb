// The news list built from a parsed tree: the RSS walks, the Atom listing and
// the character set the list shows a document in.
#include "feed/NewsRows.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vantreel {
namespace {

class Feed {
public:
    explicit Feed(const std::string &document) {
        // The whole-stream reader, as LoadFromFile retries with, takes one-line documents.
        std::istringstream stream(document);
        parser.RootItem().LoadFromLargeStream(stream);
    }
    TXMLItem &root() { return parser.RootItem(); }

private:
    TECXMLParser parser;
};

std::vector<std::string> childNames(const TXMLItem &item) {
    std::vector<std::string> names;
    for (int index = 0; index < item.ChildCount(); ++index)
        names.push_back(item.Children(index).Name());
    return names;
}

TEST(RssRows, MissingElementsGiveEmptyCellsAndAddNothingToTheTree) {
    Feed feed("<rss><channel><item><link>x</link></item><entry/></channel></rss>");
    EXPECT_EQ(newsRows(feed.root()), (ListRows{{"", {"", "", ""}}, {"", {"", "x", ""}}}));
    const TXMLItem &channel = feed.root().Children(0);
    EXPECT_EQ(childNames(feed.root()), (std::vector<std::string>{"channel"}));
    EXPECT_EQ(childNames(channel), (std::vector<std::string>{"item", "entry"}));
    EXPECT_EQ(childNames(channel.Children(0)), (std::vector<std::string>{"link"}));
    EXPECT_EQ(channel.Children(1).ChildCount(), 0);
}

TEST(RssRows, OnlyTheFirstChildsItemsAreEntries) {
    Feed feed("<rdf><channel><title>C</title></channel>"
              "<item><title>A</title><item><title>inner</title></item></item></rdf>");
    EXPECT_EQ(newsRows(feed.root()), (ListRows{{"C", {"", "", ""}}, {"A", {"", "", ""}}}));
}

TEST(RssRows, ARootNamedOtherThanFeedIsReadAsRss) {
    Feed feed("<Feed><entry><title>T</title></entry></Feed>");
    EXPECT_EQ(newsRows(feed.root()), (ListRows{{"T", {"", "", ""}}}));
}

struct AtomCase {
    const char *name;
    const char *entry;
    ListRow expected;
};

const AtomCase atomCases[] = {
    {"the first link without rel or with rel alternate",
     R"(<link rel="self" href="s"/><link rel="related" href="r"/><link href="a"/>)"
     R"(<link rel="alternate" href="b"/>)",
     {"", {"", "a", ""}}},
    {"single-quoted and empty attribute values",
     R"(<link rel='edit' href='e'/><link rel='alternate' type='text/html' href='x'/>)",
     {"", {"", "x", ""}}},
    {"an empty href", R"(<link href=""/>)", {"", {"", "", ""}}},
    {"summary before content, updated before published and issued",
     "<content>c</content><summary>s</summary><issued>i</issued><published>p</published>"
     "<updated>u</updated>",
     {"", {"s", "", "u"}}},
    {"content without summary, published before issued",
     "<issued>i</issued><content>c</content><published>p</published>",
     {"", {"c", "", "p"}}},
    {"issued alone", "<issued>i</issued>", {"", {"", "", "i"}}},
    {"html text as written",
     "<title type=\"html\">a &lt;b&gt;bold&lt;/b&gt; move</title>",
     {"a <b>bold</b> move", {"", "", ""}}},
    {"xhtml text from every element",
     "<summary type=\"xhtml\"><div><p>one <b>two</b></p><p>three</p></div></summary>",
     {"", {"one\r\ntwo\r\nthree", "", ""}}},
    {"Atom 0.3 inline XML",
     "<content mode=\"xml\"><div>in <i>line</i></div></content>",
     {"", {"in\r\nline", "", ""}}},
    {"names are matched exactly",
     "<Title>T</Title><LINK href=\"l\"/><Updated>u</Updated>",
     {"", {"", "", ""}}},
};

TEST(AtomRows, EntryCellsTable) {
    for (const AtomCase &c : atomCases) {
        SCOPED_TRACE(c.name);
        Feed feed(std::string("<feed><entry>") + c.entry + "</entry></feed>");
        const ListRows rows = newsRows(feed.root());
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1], c.expected);
    }
}

TEST(AtomRows, FeedRowAndEntriesInDocumentOrderWithoutTouchingTheTree) {
    Feed feed("<feed><entry><title>1</title></entry><title>F</title><tagline>t</tagline>"
              "<link rel=\"alternate\" href=\"h\"/><modified>m</modified>"
              "<Entry><title>skipped</title></Entry><entry><title>2</title></entry></feed>");
    const int childCount = feed.root().ChildCount();
    EXPECT_EQ(newsRows(feed.root()),
              (ListRows{{"F", {"t", "h", "m"}}, {"1", {"", "", ""}}, {"2", {"", "", ""}}}));
    EXPECT_EQ(feed.root().ChildCount(), childCount);
    EXPECT_EQ(feed.root().Children(0).ChildCount(), 1);
}

TEST(AtomRows, DeeplyNestedXhtmlIsGatheredWithoutRecursion) {
    constexpr int depth = 200000;
    std::string document = "<feed><entry><summary type=\"xhtml\">";
    for (int level = 0; level < depth; ++level)
        document += "<div>";
    document += "deep";
    for (int level = 0; level < depth; ++level)
        document += "</div>";
    document += "</summary></entry></feed>";
    Feed feed(document);
    EXPECT_EQ(newsRows(feed.root())[1].subItems[0], "deep");
}

TEST(DisplayEncoding, NamesTable) {
    const std::pair<const char *, const char *> cases[] = {
        {"", "UTF-8"},
        {"  ", "UTF-8"},
        {"UTF-8", "UTF-8"},
        {"utf-8", "utf-8"},
        {"ISO-8859-1", "windows-1252"},
        {"iso8859-1", "windows-1252"},
        {"Latin1", "windows-1252"},
        {"l1", "windows-1252"},
        {"US-ASCII", "windows-1252"},
        {"ascii", "windows-1252"},
        {" Windows-1252 ", "windows-1252"},
        {"windows-1250", "windows-1250"},
        {"ISO-8859-2", "ISO-8859-2"},
        {"ISO-8859-15", "ISO-8859-15"},
    };
    for (const auto &[declared, shown] : cases) {
        SCOPED_TRACE(declared);
        EXPECT_EQ(displayEncoding(declared), shown);
    }
}

} // namespace
} // namespace vantreel

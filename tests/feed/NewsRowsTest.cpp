// The news list built from a parsed tree: the RSS walks, the Atom listing and
// the character set the list shows a document in.
#include "feed/NewsRows.h"

#include "xml/Charset.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vantreel {
namespace {

// Keeps the parser alive as long as the test uses its tree; references taken from root() end with
// this object.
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

// Lists the direct children in document order, so a test can tell whether the tree was changed.
std::vector<std::string> childNames(const TXMLItem &item) {
    std::vector<std::string> names;
    for (int index = 0; index < item.ChildCount(); ++index)
        names.emplace_back(item.Children(index).Name());
    return names;
}

// Row 0 belongs to the channel and the entries follow it; a row is a title plus description, link
// and date. The <entry/> makes no row here, since the root is not an Atom feed. The names are
// compared after newsRows has run, so a lookup that created an empty title or date would show up
// as an extra child.
TEST(RssRows, MissingElementsGiveEmptyCellsAndAddNothingToTheTree) {
    Feed feed("<rss><channel><item><link>x</link></item><entry/></channel></rss>");
    EXPECT_EQ(newsRows(feed.root()), (ListRows{{"", {"", "", ""}}, {"", {"", "x", ""}}}));
    const TXMLItem &channel = feed.root().Children(0);
    EXPECT_EQ(childNames(feed.root()), (std::vector<std::string>{"channel"}));
    EXPECT_EQ(childNames(channel), (std::vector<std::string>{"item", "entry"}));
    EXPECT_EQ(childNames(channel.Children(0)), (std::vector<std::string>{"link"}));
    EXPECT_EQ(channel.Children(1).ChildCount(), 0);
}

// The cells by name read a row of the news list's shape, and a shorter one (a cached row of an
// older program, say) as empty where it ends.
TEST(NewsRowCells, AreReadByNameAndEmptyPastTheRowsEnd) {
    // The rows carry three, one and no cells. With only "d" present, the description is read and
    // the link and date come back as empty text instead of reaching past the end.
    const struct {
        ListRow row;
        const char *description;
        const char *link;
        const char *date;
    } cases[] = {
        {{"T", {"d", "https://x", "Mon, 4 Jan 2027"}}, "d", "https://x", "Mon, 4 Jan 2027"},
        {{"T", {"d"}}, "d", "", ""},
        {{"T", {}}, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row.subItems.size());
        EXPECT_EQ(descriptionOf(c.row), c.description);
        EXPECT_EQ(linkOf(c.row), c.link);
        EXPECT_EQ(dateOf(c.row), c.date);
    }
}

TEST(RssRows, OnlyTheFirstChildsItemsAreEntries) {
    // The item stands beside the channel, as RDF feeds have it, and still gets a row. The item
    // nested inside it gets none, and its title "inner" does not leak into the title "A".
    Feed feed("<rdf><channel><title>C</title></channel>"
              "<item><title>A</title><item><title>inner</title></item></item></rdf>");
    EXPECT_EQ(newsRows(feed.root()), (ListRows{{"C", {"", "", ""}}, {"A", {"", "", ""}}}));
}

// Atom names are case-sensitive, so <Feed> takes the RSS walk. That walk treats the first child as
// the channel whatever its name, which is why the entry's title ends up in the only row.
TEST(RssRows, ARootNamedOtherThanFeedIsReadAsRss) {
    Feed feed("<Feed><entry><title>T</title></entry></Feed>");
    EXPECT_EQ(newsRows(feed.root()), (ListRows{{"T", {"", "", ""}}}));
}

// One document with a single entry, and the row that entry must give; the channel's own row is not
// compared.
struct RssCase {
    const char *name;
    const char *document;
    ListRow expected; // the row of the one entry
};

// The link is taken first, then the guid unless it says isPermaLink="false"; an empty link counts
// as missing. Plain title and pubDate beat the Dublin Core ones even when those come first in the
// document. Texts split by markup are joined with a CR LF pair, so "Foo <em>bar</em> baz" gives
// three lines. In the expected link, \xc2\xa0 is the UTF-8 form of the no-break space kept inside
// it; the x after it is no hex digit, so the escape ends there.
const RssCase rssCases[] = {
    {"a permalink guid stands in for a missing link",
     "<rss><channel><item><guid>http://g.example/1</guid></item></channel></rss>",
     {"", {"", "http://g.example/1", ""}}},
    {"an empty link falls back to the guid too",
     "<rss><channel><item><link></link><guid isPermaLink=\"true\">http://g.example/2</guid>"
     "</item></channel></rss>",
     {"", {"", "http://g.example/2", ""}}},
    {"a guid that is no permalink is not a link",
     "<rss><channel><item><guid isPermaLink=\"false\">id-3</guid></item></channel></rss>",
     {"", {"", "", ""}}},
    {"the link wins over the guid",
     "<rss><channel><item><guid>http://g.example/4</guid><link>http://l.example/4</link>"
     "</item></channel></rss>",
     {"", {"", "http://l.example/4", ""}}},
    {"dc:title and dc:date stand in for a missing title and pubDate",
     "<rss xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><item><dc:title>DC</dc:title>"
     "<dc:date>2006-01-12</dc:date></item></channel></rss>",
     {"DC", {"", "", "2006-01-12"}}},
    {"title and pubDate win over Dublin Core's",
     "<rss xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><item><dc:title>DC</dc:title>"
     "<title>Own</title><dc:date>d</dc:date><pubDate>p</pubDate></item></channel></rss>",
     {"Own", {"", "", "p"}}},
    {"Dublin Core under another prefix, and dc used without a binding",
     "<rss xmlns:x=\"http://purl.org/dc/elements/1.1/\"><channel><item><x:title>X</x:title>"
     "<dc:date>d</dc:date></item></channel></rss>",
     {"X", {"", "", "d"}}},
    {"a title of another vocabulary is no title",
     "<rss xmlns:media=\"http://search.yahoo.com/mrss/\"><channel><item>"
     "<media:title>M</media:title></item></channel></rss>",
     {"", {"", "", ""}}},
    {"prefixed RSS 1.0 elements under any prefix",
     "<r:rss xmlns:r=\"http://purl.org/rss/1.0/\"><r:channel><r:item><r:title>T</r:title>"
     "<r:link>http://r.example/</r:link></r:item></r:channel></r:rss>",
     {"T", {"", "http://r.example/", ""}}},
    {"upper-case names",
     "<RSS><CHANNEL><ITEM><TITLE>Loud</TITLE><LINK>http://u.example/</LINK>"
     "<PUBDATE>p</PUBDATE></ITEM></CHANNEL></RSS>",
     {"Loud", {"", "http://u.example/", "p"}}},
    {"a link padded inside CDATA, or led by a tab or no-break spaces, is trimmed",
     "<rss><channel><item><link><![CDATA[ \t http://c.example/a b  ]]></link></item>"
     "</channel></rss>",
     {"", {"", "http://c.example/a b", ""}}},
    {"no-break spaces around a link are trimmed, those inside it kept",
     "<rss><channel><item><link>&#160;&#x202F;http://n.example/&#160;x&#x2007;&#9;</link>"
     "</item></channel></rss>",
     {"", {"", "http://n.example/\xc2\xa0x", ""}}},
    {"a guid standing in for the link is trimmed too",
     "<rss><channel><item><guid>&#160; http://g.example/5 </guid></item></channel></rss>",
     {"", {"", "http://g.example/5", ""}}},
    {"markup written unescaped keeps all its words in document order",
     "<rss><channel><item><title>Foo <em>bar</em> baz</title>"
     "<description><p>Example</p></description></item></channel></rss>",
     {"Foo\r\nbar\r\nbaz", {"Example", "", ""}}},
};

TEST(RssRows, FallbacksNamesAndWholeTextsTable) {
    // The trace prints the case name on failure, as the documents are too alike to tell apart.
    for (const RssCase &c : rssCases) {
        SCOPED_TRACE(c.name);
        Feed feed(c.document);
        const ListRows rows = newsRows(feed.root());
        // Guards the access to rows[1] below. Row 0 is the channel's and is there even when the
        // channel has no title of its own.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1], c.expected);
    }
}

// The text after a closed child must come after that child's text. Here "d" follows "c" and "e"
// follows the whole <b>, so gathering an element's own texts first and its children's later would
// give the wrong order. The blanks around each piece are trimmed.
TEST(RssRows, NestedMarkupInterleavesTextsAtEveryDepth) {
    Feed feed("<rss><channel><title>a <b>b <i>c</i> d</b> e <u>f</u></title></channel></rss>");
    EXPECT_EQ(newsRows(feed.root())[0].caption, "a\r\nb\r\nc\r\nd\r\ne\r\nf");
}

// Holds just the inside of an entry; the test adds the feed and entry tags around it.
struct AtomCase {
    const char *name;
    const char *entry;
    ListRow expected;
};

// Among several links the first without rel or with rel="alternate" wins: self and related are
// passed over, "a" is taken and "b" is never reached. Without a usable link the id steps in, but
// only if it is a web address, so urn:uuid:1 gives an empty cell. Dates are tried as updated,
// published, issued, wherever they stand in the entry. The base64 case has a line break in the
// middle of its text, which must not disturb the decoding.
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
    {"an id that is a web address stands in for a missing link",
     "<link rel=\"self\" href=\"s\"/><id>https://a.example/1</id>",
     {"", {"", "https://a.example/1", ""}}},
    {"an id that is no web address is no link", "<id>urn:uuid:1</id>", {"", {"", "", ""}}},
    {"an empty href falls back to the id",
     "<link href=\"\"/><id>http://a.example/2</id>",
     {"", {"", "http://a.example/2", ""}}},
    {"a padded href is trimmed",
     "<link href=\"&#160; http://a.example/3&#9;\"/>",
     {"", {"", "http://a.example/3", ""}}},
    {"Atom 0.3: a link given as the element's text",
     "<link>http://t.example/</link>",
     {"", {"", "http://t.example/", ""}}},
    {"Atom 0.3: base64 content decoded",
     "<content type=\"text/html\" mode=\"base64\">PHA+QmFz\r\nZTY0PC9wPg==</content>",
     {"", {"<p>Base64</p>", "", ""}}},
    {"Atom 0.3: application/xhtml+xml without a mode",
     "<title type=\"application/xhtml+xml\"><div>X <b>html</b></div></title>",
     {"X\r\nhtml", {"", "", ""}}},
    {"Atom 0.3: escaped mode as HTML",
     "<content type=\"text/html\" mode=\"escaped\">&lt;p&gt;E&lt;/p&gt;</content>",
     {"", {"<p>E</p>", "", ""}}},
};

TEST(AtomRows, EntryCellsTable) {
    for (const AtomCase &c : atomCases) {
        SCOPED_TRACE(c.name);
        Feed feed(std::string("<feed><entry>") + c.entry + "</entry></feed>");
        const ListRows rows = newsRows(feed.root());
        // Two rows although the feed has nothing but the entry: the feed's own row is made even
        // with all its cells empty.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1], c.expected);
    }
}

TEST(AtomRows, FeedRowAndEntriesInDocumentOrderWithoutTouchingTheTree) {
    // The feed's title stands after the first entry, yet its row must come first. The Atom 0.3
    // names tagline and modified fill the description and date, and <Entry> is skipped because of
    // its capital letter.
    Feed feed("<feed><entry><title>1</title></entry><title>F</title><tagline>t</tagline>"
              "<link rel=\"alternate\" href=\"h\"/><modified>m</modified>"
              "<Entry><title>skipped</title></Entry><entry><title>2</title></entry></feed>");
    // Taken before newsRows runs, to show that building the list adds no children to the feed; the
    // first entry is checked the same way below.
    const int childCount = feed.root().ChildCount();
    EXPECT_EQ(newsRows(feed.root()),
              (ListRows{{"F", {"t", "h", "m"}}, {"1", {"", "", ""}}, {"2", {"", "", ""}}}));
    EXPECT_EQ(feed.root().ChildCount(), childCount);
    EXPECT_EQ(feed.root().Children(0).ChildCount(), 1);
}

// Both documents must give the same rows. In the second the entry has modified before updated, and
// "u" in the expected row shows that updated wins regardless of order.
TEST(AtomRows, PrefixedFeedsAreReadWhateverThePrefix) {
    const char *documents[] = {
        "<atom:feed xmlns:atom=\"http://www.w3.org/2005/Atom\"><atom:title>F</atom:title>"
        "<atom:entry><atom:title>E</atom:title><atom:link href=\"http://p.example/\"/>"
        "<atom:updated>u</atom:updated></atom:entry></atom:feed>",
        "<a:feed xmlns:a=\"http://purl.org/atom/ns#\"><a:title>F</a:title>"
        "<a:entry><a:title>E</a:title><a:link href=\"http://p.example/\"/>"
        "<a:modified>x</a:modified><a:updated>u</a:updated></a:entry></a:feed>",
    };
    for (const char *document : documents) {
        SCOPED_TRACE(document);
        Feed feed(document);
        EXPECT_EQ(newsRows(feed.root()),
                  (ListRows{{"F", {"", "", ""}}, {"E", {"", "http://p.example/", "u"}}}));
    }
}

TEST(AtomRows, DeeplyNestedXhtmlIsGatheredWithoutRecursion) {
    // Deep enough that a function calling itself once per level could exhaust the stack. Parsing,
    // gathering the text and destroying the tree at the end of the test all have to cope with this
    // depth.
    constexpr int depth = 200000;
    std::string document = "<feed><entry><summary type=\"xhtml\">";
    for (int level = 0; level < depth; ++level)
        document += "<div>";
    document += "deep";
    for (int level = 0; level < depth; ++level)
        document += "</div>";
    document += "</summary></entry></feed>";
    Feed feed(document);
    // Row 1 is the entry and cell 0 its description, which holds the innermost text without any
    // line breaks from the empty levels around it.
    EXPECT_EQ(newsRows(feed.root())[1].subItems[0], "deep");
}

// A missing or blank name means UTF-8. The Latin-1 and ASCII names are shown as windows-1252,
// which has printable characters where Latin-1 has control codes in 0x80 to 0x9F and agrees with
// it elsewhere. Other names pass through, so "utf-8" keeps its lower case and ISO-8859-15 is not
// mistaken for ISO-8859-1.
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

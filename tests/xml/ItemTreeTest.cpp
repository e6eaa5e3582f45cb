/*
 * Checks the item tree that TECXMLParser builds from a document, and the text functions beneath
 * it. Many tests make a Loaded value, which reads a string into a parser of its own, and compare
 * names, texts and attribute lines through the root item. Table tests call ParseAttributes,
 * TagName and XMLDecode directly, with no tree in between. The later tests change a tree, load
 * over it and save it, to show that items keep their own texts and that nothing of an earlier
 * document shows through.
 */
#include "xml/ECXMLParser.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vantreel {
namespace {

// The folder comes from the macro VANTREEL_FIXTURES, so the tests do not depend on the directory
// they are run from.
std::string fixture(const std::string &Name) {
    return std::string(VANTREEL_FIXTURES) + "/xml/" + Name;
}

// Loads a document given as text into a parser's tree.
struct Loaded {
    explicit Loaded(const std::string &document) {
        std::istringstream stream(document);
        parser.LoadFromStream(stream);
    }
    // The parser must stay declared before root: members are initialised in this order, and root
    // is bound to an item the parser owns. The constructor's body loads the document only after
    // both exist, and root still names the root item after that load and later ones.
    TECXMLParser parser;
    TXMLItem &root = parser.RootItem();
};

// The names are copied into strings, so the result can still be compared after the tree has
// changed.
std::vector<std::string> childNames(const TXMLItem &Item) {
    std::vector<std::string> names;
    for (int i = 0; i < Item.ChildCount(); ++i)
        names.emplace_back(Item.Children(i).Name());
    return names;
}

TEST(TXMLItem, BuildsTheTreeOfAnRssDocument) {
    TECXMLParser parser;
    parser.LoadFromFile(fixture("rss2.xml"));
    const TXMLItem &rss = parser.RootItem();
    EXPECT_EQ(rss.Name(), "rss");
    // An attribute is kept as one line of name, "=" and value, with the quotes of the tag removed.
    EXPECT_EQ(rss.Attributes().lines(), std::vector<std::string>{"version=2.0"});
    // This has to be an ASSERT: Children(0) raises an EListError on an empty list, which would
    // hide the real failure.
    ASSERT_EQ(rss.ChildCount(), 1);
    const TXMLItem &channel = rss.Children(0);
    EXPECT_EQ(channel.Name(), "channel");
    EXPECT_EQ(childNames(channel),
              (std::vector<std::string>{"title", "link", "description", "item", "item"}));
    EXPECT_EQ(channel.Children(2).Text(), "Rates & markets");
    const TXMLItem &item = channel.Children(3);
    EXPECT_EQ(childNames(item),
              (std::vector<std::string>{"title", "link", "description", "pubDate"}));
    EXPECT_EQ(item.Children(2).Text(), "The euro gained <b>0.5%</b> against the dollar.");
    EXPECT_EQ(item.Children(3).Text(), "Mon, 04 Dec 2006 10:00:00 GMT");
    EXPECT_EQ(parser.encoding(), "UTF-8");
}

struct TreeCase {
    const char *name;
    std::string document;
    std::string root; // name of the root item
    std::string rootText;
    std::vector<std::string> children; // names of the root's children
};

// The rows fix how tokens become items. A start tag names the root, but an empty-element tag that
// comes first becomes a child of a root without a name, so "<a/>" gives root "" with child "a".
// Once the root's end tag has been read, later tokens change nothing. In "<a>< b><c>" the tag "<
// b>" has no name and leaves no item beside "c".
TEST(TXMLItem, FollowsTheTokensOfDocuments) {
    // Text pieces lose their outer blanks and are joined by CR LF: "x ", then " z" after the
    // child, give "x\r\nz". A CDATA piece keeps its blanks and is not decoded. Decoding happens
    // per piece and once, so "&amp;lt;" ends as "&lt;" even when another piece is joined to it. A
    // CR LF within a piece reads as one blank.
    const TreeCase cases[] = {
        {"first element empty", "<a/>", "", "", {"a"}},
        {"doctype makes no item",
         "<!DOCTYPE rss SYSTEM \"x.dtd\"><rss><channel/></rss>",
         "rss",
         "",
         {"channel"}},
        {"doctype with internal subset",
         "<!DOCTYPE r [<!ENTITY a \"<b>\">]><r><c/></r>",
         "r",
         "",
         {"c"}},
        {"instructions make no item",
         "<?xml version=\"1.0\"?><?php x ?><r><?pi y?><c/></r>",
         "r",
         "",
         {"c"}},
        {"mixed content", "<d>x <b>y</b> z</d>", "d", "x\r\nz", {"b"}},
        {"comment between pieces", "<t>A<!-- c -->B</t>", "t", "A\r\nB", {}},
        {"comment with > inside", "<t>A<!-- a > b -->B<c/></t>", "t", "A\r\nB", {"c"}},
        {"cdata is a text piece",
         "<d><![CDATA[Hi <b>there</b> &amp;]]></d>",
         "d",
         "Hi <b>there</b> &amp;",
         {}},
        {"cdata joined with text", "<d>a &amp; b<![CDATA[ <c> ]]></d>", "d", "a & b\r\n <c> ", {}},
        {"cdata closes nothing", "<d><![CDATA[x]]></d><link>y</link>", "d", "x", {}},
        {"a piece joined is decoded once", "<t>&amp;lt;<b/>x</t>", "t", "&lt;\r\nx", {"b"}},
        {"single piece decoded once", "<t>&amp;lt;</t>", "t", "&lt;", {}},
        {"blank-only element", "<t>   \r\n  </t>", "t", "", {}},
        {"unnamed child renamed", "<a>< b><c>", "a", "", {"c"}},
        {"stray tokens after the end", "<a>x</a>tail<b/><c>y</c></d></e>", "a", "x", {}},
        {"unclosed elements stay open", "<a><b><c>", "a", "", {"b"}},
        {"byte-order mark is root text",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?><r/>",
         "",
         "\xEF\xBB\xBF",
         {"r"}},
        {"two words on two lines", "<t>first\r\nsecond</t>", "t", "first second", {}},
    };
    for (const TreeCase &c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded(c.document);
        EXPECT_EQ(loaded.root.Name(), c.root);
        EXPECT_EQ(loaded.root.Text(), c.rootText);
        EXPECT_EQ(childNames(loaded.root), c.children);
    }
}

// A child's textPosition is the length its parent's text had when the child was made. Here "a"
// comes before any text and gets 0, "b" follows "x" and gets 1, and "i" follows "x\r\nz" and gets
// 4. An item added by New stands at the end of the text, so it gets 4 as well.
TEST(TXMLItem, ChildrenKnowWhereTheyStandInTheirParentsText) {
    Loaded loaded("<d><a/>x <b>y</b> z<i/></d>");
    ASSERT_EQ(loaded.root.Text(), "x\r\nz");
    ASSERT_EQ(childNames(loaded.root), (std::vector<std::string>{"a", "b", "i"}));
    EXPECT_EQ(loaded.root.Children(0).textPosition(), 0u);
    EXPECT_EQ(loaded.root.Children(1).textPosition(), 1u);
    EXPECT_EQ(loaded.root.Children(2).textPosition(), 4u);
    EXPECT_EQ(loaded.root.New().textPosition(), 4u);
}

// Each CR LF in the tag counts as a single separator. It ends the name "a", and it leaves no empty
// line between the attributes, unlike the line feed followed by a blank in the table of
// ParseAttributes below.
TEST(TXMLItem, SeparatesAttributesAtALineBreakInAStartTag) {
    Loaded loaded("<a\r\nb=\"1\"\r\nc=\"2\">");
    EXPECT_EQ(loaded.root.Name(), "a");
    EXPECT_EQ(loaded.root.Attributes().lines(), (std::vector<std::string>{"b=1", "c=2"}));
}

struct AttributeCase {
    const char *name;
    std::string tag;
    std::vector<std::string> lines;
};

// Names are compared without regard to case, and a value is unquoted and decoded on the first line
// of its name. For x="&amp;amp;" X="&amp;" the first line becomes X=&amp; while the second stays
// as written, quotes included. One pair of quotes is removed, so ""v"" keeps an inner pair. A line
// whose value is empty is dropped, and the next line of that name then counts as the first.
TEST(ParseAttributes, SplitsUnquotesAndDecodes) {
    const AttributeCase cases[] = {
        {"two attributes", "<a x=\"1\" y=\"2\">", {"x=1", "y=2"}},
        {"empty-element tag", "<a x=\"1\" />", {"x=1"}},
        {"space inside quotes", "<a title=\"one two\">", {"title=one two"}},
        {"empty quoted value keeps its quotes", "<a x=\"\">", {"x=\"\""}},
        {"empty value drops the line", "<a x= y=\"2\">", {"y=2"}},
        {"single quotes stay", "<a x='1'>", {"x='1'"}},
        {"bare word", "<option selected>", {"selected"}},
        {"no attributes", "<a>", {}},
        {"entities decoded", "<a href=\"x?a=1&amp;b=&lt;2&gt;\">", {"href=x?a=1&b=<2>"}},
        {"references decoded",
         "<a t=\"caf&#233; &#x2019; &apos;\">",
         {"t=caf\xC3\xA9 \xE2\x80\x99 '"}},
        {"line feed and indentation leave an empty line",
         "<a x=\"1\"\n y=\"2\">",
         {"x=1", "", "y=2"}},
        {"the first of equal names wins, decoded once, spelt as the last",
         "<a x=\"&amp;amp;\" X=\"&amp;\">",
         {"X=&amp;", "X=\"&amp;\""}},
        {"the first of equal names unquoted once", "<a x=\"\"v\"\" x=1>", {"x=\"v\"", "x=1"}},
        {"a name repeated unquoted", "<a x=1 x=2 x=3>", {"x=1", "x=2", "x=3"}},
        {"an empty first value gives way to the next",
         "<a x= x=\"&lt;2\" x=\"3\">",
         {"x=<2", "x=\"3\""}},
        {"a bare word takes the value of the empty name", "<a =\"&amp;amp;\" w>", {"=&amp;", "w"}},
    };
    for (const AttributeCase &c : cases) {
        SCOPED_TRACE(c.name);
        TXMLAttributes list;
        // The list is not empty beforehand, so every row also shows that ParseAttributes replaces
        // what the list held; the row without attributes expects no line at all.
        list.add("stale=1");
        ParseAttributes(c.tag, list);
        EXPECT_EQ(list.lines(), c.lines);
    }
}

// A blank or a slash ends the name, while a tab does not, so "<a\tb>" gives "a\tb". A blank
// straight after the "<" gives an empty name. A namespace prefix stays part of the name.
TEST(TagName, TakesTheNameUpToASpaceOrSlash) {
    const std::pair<std::string, std::string> cases[] = {
        {"<title>", "title"},     {"<a href=\"x\">", "a"}, {"<br/>", "br"},
        {"<dc:date>", "dc:date"}, {"<a\tb>", "a\tb"},      {"< b>", ""},
    };
    for (const auto &[tag, name] : cases) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(TagName(tag), name);
    }
}

struct DecodeCase {
    const char *name;
    std::string input;
    TXMLEncoding encoding;
    std::string expected;
};

// Decoding makes one pass and does not look again at what it wrote: "&amp;#38;" gives "&#38;" and
// not "&". A reference that is malformed, is no character or has no place in the target page stays
// as written, so nothing is lost: into windows-1250, "&#x4E2D;&#233;" keeps the first reference
// and turns the second into the byte E9.
TEST(XMLDecode, DecodesEntitiesAndReferencesIntoTheEncoding) {
    const DecodeCase cases[] = {
        {"writer's entities", "<br/>&lt;&gt;&quot;&amp;", TXMLEncoding::UTF8, "\r\n<>\"&"},
        {"one pass", "&amp;lt; &amp;#38;", TXMLEncoding::UTF8, "&lt; &#38;"},
        {"apostrophe", "it&apos;s", TXMLEncoding::UTF8, "it's"},
        {"decimal into UTF-8", "&#8217;&#233;", TXMLEncoding::UTF8, "\xE2\x80\x99\xC3\xA9"},
        {"hexadecimal into UTF-8", "&#x2019;&#X1F4B6;", TXMLEncoding::UTF8,
         "\xE2\x80\x99\xF0\x9F\x92\xB6"},
        {"into windows-1250", "&#269;&#8217;&#x17E;", TXMLEncoding::Windows1250, "\xE8\x92\x9E"},
        {"into windows-1252", "&#8217;&#233;&#8364;", TXMLEncoding::Windows1252, "\x92\xE9\x80"},
        {"into ISO-8859-2", "&#x10D;&#xE1;", TXMLEncoding::ISO8859_2, "\xE8\xE1"},
        {"page cannot hold it", "&#x4E2D;&#233;", TXMLEncoding::Windows1250, "&#x4E2D;\xE9"},
        {"ASCII into any page", "&#65;&#x42;", TXMLEncoding::Windows1250, "AB"},
        {"malformed stay", "&#; &#x; &#12a; &#65 &#xG1; & &amp", TXMLEncoding::UTF8,
         "&#; &#x; &#12a; &#65 &#xG1; & &amp"},
        {"not characters stay", "&#0; &#xD800; &#x110000; &#99999999999999;", TXMLEncoding::UTF8,
         "&#0; &#xD800; &#x110000; &#99999999999999;"},
        {"other entities stay", "&nbspx; &LT; &unknownname;", TXMLEncoding::UTF8,
         "&nbspx; &LT; &unknownname;"},
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XMLDecode(c.input, c.encoding), c.expected);
    }
}

// A named entity goes by the same rule as a numeric reference: it becomes the character in the
// target encoding, or stays as written where the page lacks it. Thus "&alpha;" survives in
// windows-1250 and "&rsquo;" in ISO-8859-2. The closing semicolon is required and letter case
// counts.
TEST(XMLDecode, DecodesHtmlNamedEntitiesLikeCharacterReferences) {
    const DecodeCase cases[] = {
        {"Latin-1 set", "caf&eacute; &nbsp;&Auml;&yuml;", TXMLEncoding::UTF8,
         "caf\xC3\xA9 \xC2\xA0\xC3\x84\xC3\xBF"},
        {"symbol set", "&alpha;&rarr;&hellip;&thetasym;", TXMLEncoding::UTF8,
         "\xCE\xB1\xE2\x86\x92\xE2\x80\xA6\xCF\x91"},
        {"special set", "&rsquo;&ndash;&euro;&OElig;", TXMLEncoding::UTF8,
         "\xE2\x80\x99\xE2\x80\x93\xE2\x82\xAC\xC5\x92"},
        {"into windows-1250", "&eacute;&rsquo;&scaron;&alpha;", TXMLEncoding::Windows1250,
         "\xE9\x92\x9A&alpha;"},
        {"into windows-1252", "&eacute;&rsquo;&euro;&scaron;&ccaron;", TXMLEncoding::Windows1252,
         "\xE9\x92\x80\x9A&ccaron;"},
        {"into ISO-8859-2", "&aacute;&rsquo;", TXMLEncoding::ISO8859_2, "\xE1&rsquo;"},
        {"letter case counts", "&Eacute;&EACUTE;", TXMLEncoding::UTF8, "\xC3\x89&EACUTE;"},
        {"unknown or unterminated", "&foo; &eacute &apos &trade;x", TXMLEncoding::UTF8,
         "&foo; &eacute &apos \xE2\x84\xA2x"},
        {"after an ampersand entity", "&amp;eacute;", TXMLEncoding::UTF8, "&eacute;"},
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XMLDecode(c.input, c.encoding), c.expected);
    }
}

TEST(TXMLItem, DecodesHtmlNamedEntitiesInTextsAndAttributes) {
    Loaded utf8("<a title=\"caf&eacute; &rsquo;\">Caf&eacute; &ndash; &nosuch;</a>");
    EXPECT_EQ(utf8.root.Text(), "Caf\xC3\xA9 \xE2\x80\x93 &nosuch;");
    EXPECT_EQ(utf8.root.Attributes().values("title"), "caf\xC3\xA9 \xE2\x80\x99");
    // A document labelled ISO-8859-1 is decoded as windows-1252, which has the quotes at 91 and 92
    // and the long dash at 97. ISO-8859-1 itself has no such characters. Alpha is in neither page
    // and stays an entity.
    Loaded latin1("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a "
                  "t=\"&lsquo;x&rsquo;\">&eacute;&mdash;&alpha;</a>");
    EXPECT_EQ(latin1.root.Text(), "\xE9\x97&alpha;");
    EXPECT_EQ(latin1.root.Attributes().values("t"), "\x91x\x92");
}

TEST(XMLEncode, EncodesTheFiveReplacements) {
    // Only the pair CR LF becomes "<br/>"; a CR or LF standing alone passes through. The ampersand
    // of an "&lt;" already in the text is encoded too, otherwise decoding would turn it into "<"
    // and change the text.
    EXPECT_EQ(XMLEncode("a & b < c > d \"e\"\r\nf\rg\nh &lt;"),
              "a &amp; b &lt; c &gt; d &quot;e&quot;<br/>f\rg\nh &amp;lt;");
    EXPECT_EQ(XMLDecode(XMLEncode("x & <y>\r\n\"z\"")), "x & <y>\r\n\"z\"");
}

// The character 345 and the quote 8217 separate the pages. Windows-1250 has both, ISO-8859-2 lacks
// the quote and windows-1252 lacks the letter, and what is lacking stays a reference. With no
// declaration, or with a set the reader has no table for, such as KOI8-R, references become UTF-8.
TEST(TXMLItem, DecodesReferencesIntoTheDeclaredEncoding) {
    struct Case {
        const char *encoding;
        std::string expected;
    };
    const Case cases[] = {
        {"", "\xC5\x99\xE2\x80\x99"},
        {"UTF-8", "\xC5\x99\xE2\x80\x99"},
        {"windows-1250", "\xF8\x92"},
        {"ISO-8859-2", "\xF8&#8217;"},
        {"Windows-1252", "&#345;\x92"},
        {"KOI8-R", "\xC5\x99\xE2\x80\x99"},
        // Documents labelled ISO-8859-1 or US-ASCII are read as windows-1252.
        {"ISO-8859-1", "&#345;\x92"},
        {"latin1", "&#345;\x92"},
        {"US-ASCII", "&#345;\x92"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.encoding);
        // The row with an empty encoding leaves the declaration out altogether, instead of
        // declaring an empty name.
        const std::string declaration =
            *c.encoding ? std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>"
                        : "";
        Loaded loaded(declaration + "<t a=\"&#345;&#8217;\">&#345;&#8217;</t>");
        // The parser tells the name as the document spells it, "latin1" for instance, even where
        // the text is decoded by another page.
        EXPECT_EQ(loaded.parser.encoding(), c.encoding);
        EXPECT_EQ(loaded.root.Text(), c.expected);
        EXPECT_EQ(loaded.root.Attributes().values("a"), c.expected);
    }
}

TEST(TXMLItem, LooksChildrenUpByNameAddingMissingOnes) {
    Loaded loaded("<item><title>T</title><Title>U</Title></item>");
    // The lookup ignores case and takes the first match, so "TITLE" finds "title" and adds
    // nothing.
    EXPECT_EQ(&loaded.root.ChildByName("TITLE"), &loaded.root.Children(0));
    // The second argument is the index the search starts from, that index included. Starting at 2,
    // which equals the child count, is allowed and finds nothing.
    EXPECT_EQ(loaded.root.IndexOfName("title", 1), 1);
    EXPECT_EQ(loaded.root.IndexOfName("title", 2), -1);
    // ChildByName never comes back empty-handed: a name it cannot find is appended as a new child,
    // so a mere lookup can change the tree. The new item already has its name, parent and parser.
    TXMLItem &missing = loaded.root.ChildByName("missing");
    EXPECT_EQ(loaded.root.ChildCount(), 3);
    EXPECT_EQ(missing.Name(), "missing");
    EXPECT_EQ(missing.Text(), "");
    EXPECT_EQ(missing.Parent(), &loaded.root);
    EXPECT_EQ(missing.Parser(), &loaded.parser);
}

TEST(TXMLItem, RaisesListErrorsForIndexesOutOfRange) {
    Loaded loaded("<a><b/><c/></a>");
    TXMLItem &root = loaded.root;
    // Runs a call and returns the text of the list error it raises. A call that raises nothing
    // gives "no error", which matches none of the expected messages.
    auto message = [](auto &&call) {
        try {
            call();
        } catch (const EListError &error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { (void)root.Children(2); }), "List index out of bounds (2)");
    EXPECT_EQ(message([&] { (void)root.Children(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(message([&] { root.Delete(5); }), "List index out of bounds (5)");
    EXPECT_EQ(message([&] { (void)root.IndexOfName("b", -2); }), "List index out of bounds (-2)");
    TXMLItem stranger;
    // An item that is not a child of root has the index -1, and that is the index the error
    // reports.
    EXPECT_EQ(message([&] { root.Move(stranger, 0); }), "List index out of bounds (-1)");
    // The target of a move must be the index of an existing child. With two children, 2 is already
    // out of range, so a move to the end uses 1.
    EXPECT_EQ(message([&] { root.Move(root.Children(0), 2); }), "List index out of bounds (2)");
}

TEST(TXMLItem, MovesDeletesAndFindsChildren) {
    Loaded loaded("<a><b/><c/><d/></a>");
    TXMLItem &root = loaded.root;
    TXMLItem &d = root.Children(2);
    // A move changes the order but not the item itself: the reference d stays good and is found at
    // index 0 afterwards.
    root.Move(d, 0);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"d", "b", "c"}));
    EXPECT_EQ(root.IndexOf(d), 0);
    root.Delete(1);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"d", "c"}));
    EXPECT_EQ(root.IndexOf(root), -1);
}

TEST(TXMLItem, ReportsChangesAsTheParserSees) {
    TECXMLParser parser;
    std::vector<const TXMLItem *> reported;
    parser.XMLItemChanged = [&](TECXMLParser &Sender, TXMLItem &Item) {
        EXPECT_EQ(&Sender, &parser);
        reported.push_back(&Item);
    };
    TXMLItem &root = parser.RootItem();
    TXMLItem &child = root.New();
    // Making a child counts as a change of its parent, so New reports root and not the new item.
    EXPECT_EQ(reported, (std::vector<const TXMLItem *>{&root}));
    child.setText("x");
    child.setName("n");
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[1], &child);
    reported.clear();
    root.New();
    // Of the calls from here to the end only the New above is reported. Moving, adding an
    // attribute, switching the layout and clearing send no event, so one entry remains.
    root.Move(child, 1);
    child.Attributes().add("a=1");
    child.setCrLfInAsString(false);
    root.Clear();
    EXPECT_EQ(reported, (std::vector<const TXMLItem *>{&root}));
}

// Names and texts live in memory the tree owns: each item keeps its own bytes
// whatever is set where, a value taken from the tree's own texts included.
TEST(TXMLItem, KeepsEachItemsTextWhenTextsAreSetAfterALoad) {
    Loaded loaded("<rss><a>first text</a><b>second</b><c>third one</c></rss>");
    TXMLItem &root = loaded.root;
    TXMLItem &a = root.Children(0);
    TXMLItem &b = root.Children(1);
    TXMLItem &c = root.Children(2);
    // Text() gives a view into the tree's memory, so the new value lies inside the very text it
    // replaces. Skipping the 6 characters of "first " must leave "text", which fails if the old
    // bytes are overwritten or released before they are copied.
    a.setText(a.Text().substr(6));
    // 300 characters do not fit where "second" stood, so this text needs other memory, and its
    // neighbours must not suffer from that.
    b.setText(std::string(300, 'x'));
    c.setText(a.Text());
    a.setName(b.Name());
    b.setName("a name longer than the one it had");
    root.setText(c.Text());
    EXPECT_EQ(a.Text(), "text");
    EXPECT_EQ(b.Text(), std::string(300, 'x'));
    EXPECT_EQ(c.Text(), "text");
    EXPECT_EQ(root.Text(), "text");
    EXPECT_EQ(childNames(root),
              (std::vector<std::string>{"b", "a name longer than the one it had", "c"}));
    // The text of c was set from a, so emptying a shows whether c holds bytes of its own.
    a.setText("");
    EXPECT_EQ(a.Text(), "");
    EXPECT_EQ(c.Text(), "text");
}

TEST(TXMLItem, KeepsTheOtherItemsWhenChildrenAreDeletedAndMade) {
    Loaded loaded("<a><b>one</b><c><d>two</d></c><e>three</e></a>");
    TXMLItem &root = loaded.root;
    // Deleting "c" takes its child "d" along; the items made next must not disturb the ones that
    // are left.
    root.Delete(1);
    TXMLItem &made = root.New();
    made.setName("f");
    made.setText("four");
    TXMLItem &parent = root.New();
    parent.setName("g");
    parent.New().setName("h");
    // Clear empties an item, its name included, but leaves it in its parent's list. That is why
    // the first name expected below is empty.
    root.Children(0).Clear();
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"", "e", "f", "g"}));
    EXPECT_EQ(root.Children(1).Text(), "three");
    EXPECT_EQ(made.Text(), "four");
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"h"}));

    // An item of no parser holds a tree of its own too.
    TXMLItem free;
    free.setName("free");
    free.New().setText("child");
    free.Attributes().add("x=1");
    EXPECT_EQ(free.AsString(0), "<free x=\"1\">\r\n  <>\r\n    child\r\n  </>\r\n</free>\r\n");
}

// A load starts the tree over in the memory of the last one, whatever was
// changed in that; a smaller document after a larger one, and the larger again.
TEST(TXMLItem, LoadsAgainOverAChangedTree) {
    std::string large = "<rss>";
    for (int i = 0; i < 5000; ++i)
        large += "<item><title>Title " + std::to_string(i) + "</title><link>http://x/" +
                 std::to_string(i) + "</link></item>\n";
    large += "</rss>";
    Loaded loaded(large);
    TXMLItem &root = loaded.root;
    // The edits touch what a new load must undo: a text far larger than the one it replaces, a
    // deleted item, an added one and an attribute. The indexes 10 and 30 are looked at again after
    // the last load.
    root.Children(10).Children(0).setText(std::string(100000, 't'));
    root.Delete(20);
    root.New().setName("added");
    root.Children(30).Attributes().add("a=1");
    std::istringstream small("<feed><entry>Only</entry></feed>");
    loaded.parser.LoadFromStream(small);
    EXPECT_EQ(root.Name(), "feed");
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"entry"}));
    EXPECT_EQ(root.Children(0).Text(), "Only");
    EXPECT_EQ(root.Children(0).Attributes().count(), 0);
    std::istringstream again(large);
    loaded.parser.LoadFromStream(again);
    ASSERT_EQ(root.ChildCount(), 5000);
    EXPECT_EQ(root.Children(10).Children(0).Text(), "Title 10");
    EXPECT_EQ(root.Children(4999).Children(1).Text(), "http://x/4999");
    EXPECT_EQ(root.Children(30).Attributes().count(), 0);
}

std::string savedTree(TECXMLParser &Parser) {
    std::ostringstream out;
    Parser.SaveToStream(out, false);
    return out.str();
}

// The root's child list lives in the tree's memory like every other item's:
// emptied by Delete, it must go with the tree when that starts over.
TEST(TXMLItem, StartsOverAfterTheRootsLastChildrenWereDeleted) {
    // The second document repeats the shape of the first but has one more item under "channel", so
    // a child list left over from the first would show in the names or in the saved bytes.
    const std::string first = "<rss><channel><title>T</title></channel><x>y</x></rss>";
    const std::string second =
        "<rss><channel><title>Again</title><item>one</item></channel><x>z</x></rss>";
    // This parser never held another document, so its saved form is what starting over has to
    // reproduce.
    TECXMLParser fresh;
    std::istringstream secondStream(second);
    fresh.LoadFromStream(secondStream);

    struct StartOver {
        const char *name;
        std::function<void(TECXMLParser &)> step;
    };
    const StartOver cases[] = {
        {"load",
         [&](TECXMLParser &Parser) {
             std::istringstream in(second);
             Parser.LoadFromStream(in);
         }},
        {"clear, then the same items made",
         [&](TECXMLParser &Parser) {
             Parser.Clear();
             TXMLItem &root = Parser.RootItem();
             root.setName("rss");
             TXMLItem &channel = root.ChildByName("channel");
             channel.ChildByName("title").setText("Again");
             channel.New().setName("item");
             channel.Children(1).setText("one");
             root.ChildByName("x").setText("z");
         }},
    };
    for (const StartOver &c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded(first);
        // Deleting from the back keeps the remaining index valid: after Delete(1) the other child
        // is still at 0.
        loaded.root.Delete(1);
        loaded.root.Delete(0);
        ASSERT_EQ(loaded.root.ChildCount(), 0);
        c.step(loaded.parser);
        ASSERT_EQ(childNames(loaded.root), (std::vector<std::string>{"channel", "x"}));
        EXPECT_EQ(childNames(loaded.root.Children(0)), (std::vector<std::string>{"title", "item"}));
        EXPECT_EQ(savedTree(loaded.parser), savedTree(fresh));
    }
}

// Many pieces of one text around its children, each joined in order.
TEST(TXMLItem, JoinsManyTextPiecesInDocumentOrder) {
    std::string document = "<d>";
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        document += "piece " + std::to_string(i) + "<b/>\n";
        expected += (i == 0 ? "" : "\r\n") + std::string("piece ") + std::to_string(i);
    }
    Loaded loaded(document + "</d>");
    EXPECT_EQ(loaded.root.ChildCount(), 20000);
    EXPECT_EQ(loaded.root.Text(), expected);
    // The first child follows "piece 0", which is 7 characters. The last one follows the last
    // piece, so its position is the length of the whole text; the line feed after it adds no
    // piece.
    EXPECT_EQ(loaded.root.Children(0).textPosition(), 7u);
    EXPECT_EQ(loaded.root.Children(19999).textPosition(), expected.size());
}

// A million nested elements show that loading, saving and destroying do not need stack for each
// level. The document is one line of 7 bytes a level, hence LoadFromLargeStream, and the test
// itself walks down with a loop for the same reason.
TEST(TXMLItem, LoadsWritesAndDestroysAMillionLevels) {
    constexpr int depth = 1000000;
    std::string document;
    document.reserve(depth * 7);
    for (int i = 0; i < depth; ++i)
        document += "<a>";
    for (int i = 0; i < depth; ++i)
        document += "</a>";
    auto parser = std::make_unique<TECXMLParser>();
    std::istringstream in(document);
    parser->RootItem().LoadFromLargeStream(in);
    const TXMLItem *deepest = &parser->RootItem();
    int levels = 1;
    while (deepest->ChildCount() == 1) {
        deepest = &deepest->Children(0);
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    parser->RootItem().setParser(parser.get());
    // With line breaks on, each level is indented two blanks more than the one above, which at
    // this depth would come to about 2,000,000,000,000 blanks. Without them a tag costs two blanks
    // at any depth.
    parser->setCrLfInAsString(false);
    std::ostringstream out;
    parser->SaveToStream(out, false);
    const std::string saved = out.str();
    // The declaration line is 45 bytes. A level with a child takes 5 for "  <a>" and 6 for "
    // </a>", and the deepest is written as "  <a/>", another 6: 45 + 999,999 * 11 + 6 =
    // 11,000,040.
    EXPECT_EQ(saved.size(), 45u + static_cast<std::size_t>(depth - 1) * 11 + 6);
    EXPECT_EQ(saved.substr(45, 12), "  <a>  <a>  ");
    // Destroys the tree inside the test, where a descent by recursion would run out of stack.
    parser.reset();
}

} // namespace
} // namespace vantreel

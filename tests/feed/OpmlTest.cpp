/*
 * Checks reading and writing of OPML feed lists. The reader is tested through real files: a
 * document is written to a temporary folder, read back and compared as a flat list of names and
 * addresses, or as the message of the error thrown. The writer returns a document as text, which
 * is then fed to the same reader and to a separate Python script. Order matters in the
 * comparisons, as feeds are expected in document order.
 */
#include "feed/Opml.h"

#include "common/Errors.h"
#include "tests/support/TemporaryFolder.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vantreel {

// GoogleTest finds this by argument-dependent lookup, so it has to stay outside the anonymous
// namespace below. The strings go through PrintToString, which quotes them and makes stray blanks
// and control characters visible in a failure.
void PrintTo(const FeedSubscription &feed, std::ostream *out) {
    *out << '{' << testing::PrintToString(feed.name) << ", " << testing::PrintToString(feed.address)
         << '}';
}

namespace {

using Feeds = std::vector<FeedSubscription>;

// Returns the full path of the written file, which is usable only while the caller keeps the
// folder.
std::string writeFile(const test::TemporaryFolder &folder, const std::string &name,
                      const std::string &content) {
    const std::string path = (folder.path() / name).string();
    // Binary mode keeps line breaks and odd bytes as given. The stream is a temporary, so it is
    // closed by the end of this statement and the file is complete before anyone reads it.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The message readOpmlFile throws for the document, or "" when it reads.
std::string failureOf(const std::string &document) {
    // Declared outside the try block so that the folder lasts through both writing and reading.
    const test::TemporaryFolder folder;
    try {
        (void)readOpmlFile(writeFile(folder, "feeds.opml", document));
    } catch (const Error &error) {
        // Only the program's own Error is turned into text; another exception type escapes and
        // fails the test.
        return error.what();
    }
    return {};
}

// Lets errors through on purpose of the callers here: a list that should read but does not fails
// its test with the exception.
Feeds feedsOf(const std::string &document) {
    const test::TemporaryFolder folder;
    return readOpmlFile(writeFile(folder, "feeds.opml", document));
}

struct ReadCase {
    const char *name;
    std::string document;
    Feeds feeds;
};

// Feed lists as other readers write them, in their shapes (made here, not copied), and the
// corners of the format: folders at any depth, names from title or text, duplicates.
TEST(OpmlReader, ReadsTheFeedsOfListsInTheShapesOtherReadersWrite) {
    const ReadCase cases[] = {
        {"a Qt reader's 2.0 export: categories, its own namespace, extra attributes",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<opml version="2.0" xmlns:qr="http://reader.example/ns">
  <head><title>Reader export</title><dateCreated>Sat, 02 Jan 2027 10:00:00 GMT</dateCreated></head>
  <body>
    <outline text="Central banks" title="Central banks" qr:id="4">
      <outline text="ECB press" title="ECB press" description="Press releases" type="rss"
               version="RSS2" htmlUrl="https://ecb.example/" xmlUrl="https://ecb.example/rss/press.xml"
               qr:xmlUrlType="url"/>
      <outline text="Fed" title="Fed" type="rss" xmlUrl="https://fed.example/feeds/press_all.xml"/>
    </outline>
    <outline text="Reuters FX" title="Reuters FX" type="rss" xmlUrl="http://fx.example/rss?lang=en&amp;c=fx"/>
  </body>
</opml>)",
         {{"ECB press", "https://ecb.example/rss/press.xml"},
          {"Fed", "https://fed.example/feeds/press_all.xml"},
          {"Reuters FX", "http://fx.example/rss?lang=en&c=fx"}}},
        {"a KDE reader's 1.0 export: open folders with ids, names in text alone",
         R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE opml>
<opml version="1.0">
 <head>
  <text/>
 </head>
 <body>
  <outline isOpen="true" id="1" text="Forex">
   <outline isOpen="false" id="2" text="Analyses">
    <outline text="Daily FX" type="rss" id="3" xmlUrl="https://dailyfx.example/feed" htmlUrl="https://dailyfx.example/" description=""/>
   </outline>
  </outline>
  <outline text="BoJ" type="rss" id="5" xmlUrl="https://boj.example/en/rss/whatsnew.xml"/>
 </body>
</opml>)",
         {{"Daily FX", "https://dailyfx.example/feed"},
          {"BoJ", "https://boj.example/en/rss/whatsnew.xml"}}},
        {"flat, single quotes, upper-case names, no name at all",
         "<OPML version='2.0'><BODY><Outline type='rss' title='Čeština – ČNB' "
         "xmlUrl='https://cnb.example/rss'/><outline xmlUrl=\"file:///home/u/feed.xml\"/>"
         "</BODY></OPML>",
         {{"Čeština – ČNB", "https://cnb.example/rss"},
          {"file:///home/u/feed.xml", "file:///home/u/feed.xml"}}},
        {"a feed listed twice and outlines a list cannot use",
         R"(<opml version="2.0"><body>
<outline text="A" xmlUrl="https://a.example/rss"/>
<outline text="Links"><outline type="link" text="Site" url="https://site.example/"/></outline>
<outline type="rss" text="No address"/>
<outline type="include" url="https://other.example/list.opml"/>
<outline text="A again" xmlUrl=" https://a.example/rss "/>
<outline text="B" xmlUrl="https://b.example/rss"/>
</body></opml>)",
         {{"A", "https://a.example/rss"}, {"B", "https://b.example/rss"}}},
    };
    for (const ReadCase &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(feedsOf(test.document), test.feeds);
    }
}

// What imports nothing says why.
TEST(OpmlReader, RefusesWhatIsNoFeedList) {
    // The root's name is judged before its content: the <html> document holds an outline with an
    // address and is still refused.
    const std::pair<std::string, const char *> cases[] = {
        {"<rss version=\"2.0\"><channel><title>x</title></channel></rss>",
         "Not an OPML file: the document's root element is <rss>."},
        {"<html><body><outline xmlUrl=\"https://a.example/\"/></body></html>",
         "Not an OPML file: the document's root element is <html>."},
        {"", "Not an OPML file: the document's root element is <>."},
        {"<opml version=\"2.0\"><head/><body/></opml>", "The OPML file lists no feed."},
        {"<opml><body><outline text=\"Folder\"><outline text=\"Empty\"/></outline></body></opml>",
         "The OPML file lists no feed."},
        // Outlines outside the body are no feeds.
        {"<opml><head><outline xmlUrl=\"https://a.example/\"/></head><body/></opml>",
         "The OPML file lists no feed."},
    };
    for (const auto &[document, message] : cases) {
        SCOPED_TRACE(document);
        EXPECT_EQ(failureOf(document), message);
    }
    // One byte over the limit. Blanks alone would otherwise be refused for their missing root, so
    // this message shows that the size is checked first. The parentheses matter, as braces would
    // make a string of two characters.
    EXPECT_EQ(failureOf(std::string(opmlFileLimit + 1, ' ')),
              "The file is too large for a feed list (over 8 MB).");
    EXPECT_TRUE(failureOf("").size() > 0);
}

// Hostile lists are read in bounded time and memory: declared entities are never
// expanded, and depth and breadth only cost their own size.
TEST(OpmlReader, ReadsHostileListsInBoundedTimeAndMemory) {
    // Builds nested entities: lol1 holds ten references to lol, lol2 ten to lol1, and so on up to
    // lol9. Expanded in full, lol9 would be 10^9 copies of three letters, about 3 GB.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE opml [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<opml version=\"2.0\"><body><outline text=\"&lol9;\" "
              "xmlUrl=\"https://laughs.example/rss\"/></body></opml>";
    const Feeds fromLaughs = feedsOf(laughs);
    ASSERT_EQ(fromLaughs.size(), 1u);
    // The exact name is left open; the bound only rules out expansion.
    EXPECT_LT(fromLaughs[0].name.size(), 100u);

    // The entity points at a local file whose first entry usually begins with "root:". That text
    // must not appear in the name, while the feed itself is still listed.
    const std::string external =
        "<!DOCTYPE opml [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
        "<opml><body><outline text=\"&secret;\" xmlUrl=\"https://a.example/\"/></body></opml>";
    ASSERT_EQ(feedsOf(external).size(), 1u);
    EXPECT_EQ(feedsOf(external)[0].name.find("root:"), std::string::npos);

    std::string wide = "<opml version=\"2.0\"><body>";
    for (int i = 0; i < 10'000; ++i)
        wide += "<outline text=\"F" + std::to_string(i) + "\" xmlUrl=\"https://f.example/" +
                std::to_string(i) + "\"/>";
    wide += "</body></opml>";
    const Feeds fromWide = feedsOf(wide);
    ASSERT_EQ(fromWide.size(), 10'000u);
    // Numbering starts at 0, so the last of 10,000 feeds is F9999; finding it at the back shows
    // that none was lost or moved.
    EXPECT_EQ(fromWide.back(), (FeedSubscription{"F9999", "https://f.example/9999"}));

    // A thousand folders around one feed: the folders add no entries of their own, and the depth
    // must not stop the reader from reaching it.
    std::string deep = "<opml version=\"2.0\"><body>";
    for (int i = 0; i < 1'000; ++i)
        deep += "<outline text=\"Folder\">";
    deep += "<outline text=\"Deep\" xmlUrl=\"https://deep.example/rss\"/>";
    for (int i = 0; i < 1'000; ++i)
        deep += "</outline>";
    deep += "</body></opml>";
    EXPECT_EQ(feedsOf(deep), (Feeds{{"Deep", "https://deep.example/rss"}}));
}

// What the writer writes, the program's own reader reads back as it was, whatever the
// names hold; what XML cannot hold is left out rather than making the file unreadable.
TEST(OpmlWriter, WritesWhatTheReaderReadsBack) {
    // The names cover what an attribute value must escape: both kinds of quote, angle brackets,
    // the ampersand, a tab and a line break, along with characters outside ASCII.
    const Feeds feeds = {
        {"Quotes \"and\" <tags> & 'apostrophes'", "https://a.example/rss?x=1&y=2"},
        {"Čeština, 日本語, emoji 📈", "file:///home/user/My Feeds/fx.xml"},
        {"Tab\tand line\nbreak", "https://b.example/"},
    };
    const std::string document =
        opmlDocument(feeds, "Vantreel feeds", "Sat, 02 Jan 2027 10:00:00 GMT");
    EXPECT_EQ(feedsOf(document), feeds);

    // The length 25 covers the whole literal. \x07 is a control character XML 1.0 does not allow,
    // \xC3 starts a two-byte UTF-8 sequence that the following U does not complete, and \xFF never
    // occurs in UTF-8. All three are dropped, and the blank left at the end is gone after reading
    // too.
    const std::string dirty = opmlDocument(
        {{std::string("Bell\x07 and broken \xC3UTF-8 \xFF", 25), "https://c.example/"}}, "t", "d");
    EXPECT_EQ(feedsOf(dirty), (Feeds{{"Bell and broken UTF-8", "https://c.example/"}}));
}

// Python's xml.etree, a reader that shares nothing with ours, finds a well-formed OPML 2.0
// document with the same feeds in it.
TEST(OpmlWriter, WritesOpmlThatPythonsXmlReaderReads) {
    // An XML parser turns a literal tab in an attribute into a space, so the tab can only arrive
    // intact if it was written as a character reference. The length 8 is the seven letters of
    // "Control" plus the \x01, which has to be gone from the output.
    const Feeds feeds = {
        {"ECB & \"friends\" <press>", "https://ecb.example/rss?a=1&b=2"},
        {"Non-Farm – Čeština\tTab", "file:///tmp/x y.xml"},
        {std::string("Control\x01", 8), "https://d.example/"},
    };
    const test::TemporaryFolder folder;
    const std::string path = writeFile(
        folder, "out.opml", opmlDocument(feeds, "Vantreel feeds", "Sat, 02 Jan 2027 10:00:00 GMT"));
    const std::string output = (folder.path() / "etree.txt").string();
    // The script gets the file to read and the file to write its findings to; the single quotes
    // keep paths with blanks in one piece. The interpreter and the script come from macros set by
    // the build.
    const std::string command = std::string(VANTREEL_PYTHON) + " " + VANTREEL_OPML_CHECK + " '" +
                                path + "' '" + output + "'";
    // A failing script stops the test here and prints the command, as there would be no output
    // worth comparing.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream read(output, std::ios::binary);
    std::stringstream text;
    text << read.rdbuf();
    // Each outline line holds the type, the name twice and the address, all with the escapes
    // already resolved by Python.
    EXPECT_EQ(text.str(), "version 2.0\n"
                          "title Vantreel feeds\n"
                          "outline rss|ECB & \"friends\" <press>|ECB & \"friends\" "
                          "<press>|https://ecb.example/rss?a=1&b=2\n"
                          "outline rss|Non-Farm – Čeština\tTab|Non-Farm – Čeština\tTab|"
                          "file:///tmp/x y.xml\n"
                          "outline rss|Control|Control|https://d.example/\n");
}

} // namespace
} // namespace vantreel

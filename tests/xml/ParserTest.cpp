/*
 * Tests TECXMLParser as a whole: loading from files, streams and pipes, saving, its events, and
 * the encoding it declares. LoadFromFile first reads through a window of about 4 KB and, when a
 * line does not fit, starts again with a tokenizer that takes the whole file; LoadFromStream uses
 * the window alone and LoadFromLargeStream the whole input. The fixture counts the events, so a
 * test can tell which way a load went: two BeforeLoad calls with one OnLoaded mean a retry. Other
 * tests save a tree and read it back to compare the two.
 */
#include "tests/support/TemporaryFolder.h"
#include "xml/ECXMLParser.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <vector>

namespace vantreel {
namespace {

namespace fs = std::filesystem;

std::string fixture(const std::string &Name) {
    return std::string(VANTREEL_FIXTURES) + "/xml/" + Name;
}

// Opened in binary mode so that CR LF comes through unchanged. A file that cannot be opened gives
// an empty string, not an error.
std::string readFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// parser opens it.
void writeFile(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A parser whose events are counted, over a folder of its own.
class ParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs once for each attempt to read, so a single LoadFromFile can count two. The answer
        // comes from allowLoad, which a test sets to false to refuse a load.
        parser.BeforeLoad = [this](TECXMLParser &, bool &Allow) {
            ++beforeLoad;
            Allow = allowLoad;
        };
        parser.OnLoaded = [this](TECXMLParser &) { ++loaded; };
        // The handler records which item was reported, by address; the tests compare the pointers
        // and do not read through them.
        parser.XMLItemChanged = [this](TECXMLParser &, TXMLItem &Item) {
            changed.push_back(&Item);
        };
    }
    std::string pathOf(const std::string &Name) const { return (folder.path() / Name).string(); }

    std::string savedText(bool IsXSL = false) {
        std::ostringstream out;
        parser.SaveToStream(out, IsXSL);
        return out.str();
    }

    void load(const std::string &document) {
        std::istringstream in(document);
        parser.LoadFromStream(in);
    }

    test::TemporaryFolder folder;
    TECXMLParser parser;
    int beforeLoad = 0;
    int loaded = 0;
    bool allowLoad = true;
    std::vector<TXMLItem *> changed;
};

// The declaration line of a saved tree that holds nothing but ASCII. Other trees declare the
// encoding their bytes are in, as DeclaresTheEncodingItsTextsAreIn shows.
const std::string head = "<?xml version=\"1.0\" encoding=\"ISO8859-1\" ?>\r\n";

TEST_F(ParserTest, RetriesALongLineThroughTheWholeFileTokenizer) {
    parser.LoadFromFile(fixture("longline.xml"));
    // The first attempt meets a line that does not fit the window and is given up, and the second
    // asks BeforeLoad again. OnLoaded comes once, for the attempt that succeeded.
    EXPECT_EQ(beforeLoad, 2);
    EXPECT_EQ(loaded, 1);
    const TXMLItem &channel = parser.RootItem().Children(0);
    ASSERT_EQ(channel.ChildCount(), 3);
    const std::string_view description = channel.Children(1).ChildByName("description").Text();
    EXPECT_EQ(description.substr(0, 12), "word0 word1 ");
    EXPECT_EQ(description.substr(description.size() - 8), " word899");
    EXPECT_EQ(channel.Children(2).ChildByName("title").Text(), "Short");
}

TEST_F(ParserTest, LoadsAOneLineDocumentOfAnySize) {
    parser.LoadFromFile(fixture("oneline.xml"));
    EXPECT_EQ(beforeLoad, 2);
    EXPECT_EQ(loaded, 1);
    const TXMLItem &channel = parser.RootItem().Children(0);
    EXPECT_EQ(channel.ChildCount(), 61);
    EXPECT_EQ(channel.Children(60).ChildByName("description").Text(), "Quote & comment 59");

    // 200,000 characters without a line break or a tag make a single text far beyond the window,
    // which must arrive whole through the retry.
    const std::string big = "<r>" + std::string(200000, 'x') + "</r>";
    writeFile(pathOf("big.xml"), big);
    parser.LoadFromFile(pathOf("big.xml"));
    EXPECT_EQ(parser.RootItem().Text().size(), 200000u);
    EXPECT_EQ(loaded, 2);
}

TEST_F(ParserTest, LoadsAOneLineDocumentOf4095BytesAtOnce) {
    // The two tags take 3 and 4 bytes, so 4088 characters of text bring the line to 4095. That
    // still fits the window, and BeforeLoad is asked only once.
    const std::string document = "<r>" + std::string(4095 - 7, 'x') + "</r>";
    ASSERT_EQ(document.size(), 4095u);
    writeFile(pathOf("a.xml"), document);
    parser.LoadFromFile(pathOf("a.xml"));
    EXPECT_EQ(beforeLoad, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(parser.RootItem().Name(), "r");
}

TEST_F(ParserTest, AVetoedLoadLeavesTreeAndStyleSheet) {
    parser.LoadFromFile(fixture("rss091.xml"));
    EXPECT_EQ(parser.StyleSheet, "rss.xsl");
    allowLoad = false;
    parser.LoadFromFile(fixture("rss2.xml"));
    // The refused load was asked about, which brings the count to 2, but it neither announced
    // itself nor touched the tree: the version is still that of the first document.
    EXPECT_EQ(beforeLoad, 2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(parser.RootItem().Attributes().values("version"), "0.91");
    EXPECT_EQ(parser.StyleSheet, "rss.xsl");
}

TEST_F(ParserTest, ReportsNoChangeDuringALoad) {
    parser.LoadFromFile(fixture("rss2.xml"));
    EXPECT_TRUE(changed.empty());
    TXMLItem &root = parser.RootItem();
    TXMLItem &added = root.ChildByName("missing");
    // One lookup reports twice: first the root, because a child was added to it, then the new
    // child, because it was given its name.
    EXPECT_EQ(changed, (std::vector<TXMLItem *>{&root, &added}));
}

TEST_F(ParserTest, AttachesTheChangeHandlerAgainAfterAFailedLoad) {
    // 5000 characters with no line break exceed the window. LoadFromStream does not retry as
    // LoadFromFile does, so the error reaches the caller.
    std::istringstream in(std::string(5000, 'x'));
    EXPECT_THROW(parser.LoadFromStream(in), EParserError);
    EXPECT_EQ(loaded, 0);
    // The handler is detached while a load runs. If a failed load left it so, this change would go
    // unreported.
    parser.RootItem().New();
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(ParserTest, PassesAnExceptionOfBeforeLoadOnWithoutReading) {
    parser.BeforeLoad = [](TECXMLParser &, bool &) { throw Error("stop"); };
    std::istringstream in("<a/>");
    EXPECT_THROW(parser.LoadFromStream(in), Error);
    // The handler runs before the first byte is taken, so the stream still stands at its beginning
    // and the tree is as it was.
    EXPECT_EQ(in.tellg(), 0);
    EXPECT_EQ(parser.RootItem().ChildCount(), 0);
}

TEST_F(ParserTest, RaisesFileErrorsWithTheirTexts) {
    const std::string missing = pathOf("missing.xml");
    try {
        parser.LoadFromFile(missing);
        FAIL();
    } catch (const EFOpenError &error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
    }
    // The file is opened before BeforeLoad is asked, so a missing one never gets as far as the
    // event.
    EXPECT_EQ(beforeLoad, 0);
    // A directory of that name makes creating the file fail. Loading from it further down has to
    // fail as an open error too, not as an empty document.
    fs::create_directory(pathOf("taken.xml"));
    try {
        parser.SaveToFile(pathOf("taken.xml"));
        FAIL();
    } catch (const EFCreateError &error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + pathOf("taken.xml"));
    }
    EXPECT_THROW(parser.LoadFromFile(pathOf("taken.xml")), EFOpenError);
}

TEST_F(ParserTest, SavesTheTreeInBothLayouts) {
    load("<rss version=\"2.0\"><channel><title>A &amp; B</title></channel></rss>");
    EXPECT_EQ(savedText(), head + "  <rss version=\"2.0\">\r\n"
                                  "    <channel>\r\n"
                                  "      <title>\r\n"
                                  "        A &amp; B\r\n"
                                  "      </title>\r\n"
                                  "    </channel>\r\n"
                                  "  </rss>\r\n");
    // Without line breaks a tag or text is preceded by two blanks whatever its depth. The
    // declaration keeps its CR LF in both layouts. Setting this on the parser reaches the items
    // already in the tree, as the last check shows for the title.
    parser.setCrLfInAsString(false);
    EXPECT_EQ(
        savedText(),
        head +
            "  <rss version=\"2.0\">  <channel>  <title>  A &amp; B  </title>  </channel>  </rss>");
    EXPECT_FALSE(parser.RootItem().Children(0).Children(0).CrLfInAsString());
}

TEST_F(ParserTest, SavesEmptyElementsAndBareAttributes) {
    // A new parser has a root with neither name nor content, which is written as an empty element
    // without a name.
    EXPECT_EQ(savedText(), head + "  </>\r\n");
    // The text of "option" is blank only, so the item has no text and is saved as an empty
    // element.
    load("<a><b x=\"1\"/><option selected>  </option></a>");
    EXPECT_EQ(savedText(), head + "  <a>\r\n    <b x=\"1\"/>\r\n    <option =\"\"/>\r\n  </a>\r\n");
}

TEST_F(ParserTest, WritesLineBreaksAsBrAndReadsThemBack) {
    parser.RootItem().setName("t");
    parser.RootItem().setText("one\r\ntwo");
    const std::string saved = savedText();
    EXPECT_EQ(saved, head + "  <t>\r\n    one<br/>two\r\n  </t>\r\n");
    // On the way back "<br/>" is a tag like others. It splits the text into the pieces "one" and
    // "two", which are joined by CR LF again, so the text is the same but the root has gained a
    // child named "br".
    load(saved);
    EXPECT_EQ(parser.RootItem().Text(), "one\r\ntwo");
    ASSERT_EQ(parser.RootItem().ChildCount(), 1);
    EXPECT_EQ(parser.RootItem().Children(0).Name(), "br");
}

// What follows the declaration line of a saved document.
std::string afterDeclaration(const std::string &saved) {
    return saved.substr(saved.find("\r\n") + 2);
}

TEST_F(ParserTest, WritesTheStyleSheetLineExceptForXsl) {
    parser.LoadFromFile(fixture("rss091.xml"));
    const std::string line = "<?xml-stylesheet type=\"text/xsl\" href=\"rss.xsl\"?>\r\n";
    // The extension decides, whatever its case: a file ending in .xsl gets no style sheet line,
    // while feed.xml does.
    for (const char *name : {"style.XSL", "style.xsl", "feed.xml"}) {
        SCOPED_TRACE(name);
        parser.SaveToFile(pathOf(name));
        const bool expected = std::string(name) == "feed.xml";
        EXPECT_EQ(afterDeclaration(readFile(pathOf(name))).substr(0, line.size()) == line,
                  expected);
    }
    // A style sheet of nothing but blanks counts as none, so the root element follows the
    // declaration directly.
    parser.StyleSheet = " \t";
    EXPECT_EQ(afterDeclaration(savedText()).substr(0, 4), "  <r");
}

TEST_F(ParserTest, ReadsTheStyleSheetBackFromASavedFile) {
    parser.StyleSheet = "http://site.example/a b.xsl";
    parser.RootItem().setName("r");
    // The child is needed for the name to survive. A root without content would be saved as
    // "<r/>", and an empty-element tag that comes first is read as a child of an unnamed root.
    parser.RootItem().New().setName("c");
    parser.SaveToFile(pathOf("feed.xml"));
    TECXMLParser other;
    other.LoadFromFile(pathOf("feed.xml"));
    EXPECT_EQ(other.StyleSheet, "http://site.example/a b.xsl");
    EXPECT_EQ(other.RootItem().Name(), "r");
    // A load does not reset StyleSheet: the value read from feed.xml is still there after
    // rss2.xml.
    other.LoadFromFile(fixture("rss2.xml"));
    EXPECT_EQ(other.StyleSheet, "http://site.example/a b.xsl");
}

TEST_F(ParserTest, VetoesAndAnnouncesSavesAndClears) {
    load("<a><b/></a>");
    int saved = 0, cleared = 0;
    bool allow = false;
    parser.BeforeSave = [&](TECXMLParser &, bool &Allow) { Allow = allow; };
    parser.OnSaved = [&](TECXMLParser &) { ++saved; };
    parser.BeforeClear = [&](TECXMLParser &, bool &Allow) { Allow = allow; };
    parser.OnCleared = [&](TECXMLParser &) { ++cleared; };
    parser.SaveToFile(pathOf("vetoed.xml"));
    // The file is created before BeforeSave is asked. A refused save therefore leaves an empty
    // file behind, and one that existed before would lose its content.
    EXPECT_TRUE(fs::exists(pathOf("vetoed.xml")));
    EXPECT_EQ(fs::file_size(pathOf("vetoed.xml")), 0u);
    parser.Clear();
    EXPECT_EQ(parser.RootItem().ChildCount(), 1);
    EXPECT_EQ(saved + cleared, 0);
    allow = true;
    parser.StyleSheet = "s.xsl";
    // Saving to a stream fires the same events as saving to a file, so this call is the one
    // counted in saved.
    EXPECT_FALSE(savedText().empty());
    parser.Clear();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(parser.RootItem().Name(), "");
    EXPECT_EQ(parser.RootItem().ChildCount(), 0);
    // Clear empties the tree but leaves the style sheet in place.
    EXPECT_EQ(parser.StyleSheet, "s.xsl");
}

TEST_F(ParserTest, TellsTheDeclaredEncoding) {
    parser.LoadFromFile(fixture("windows1250.xml"));
    EXPECT_EQ(parser.encoding(), "windows-1250");
    // The text keeps the bytes of its own page and is not turned into UTF-8. The literal is split
    // because the "e" after \xE8 would otherwise be read as another hexadecimal digit.
    EXPECT_EQ(parser.RootItem().Children(0).ChildByName("description").Text(),
              "Koruna \xE8"
              "esk\xE1 \x84posiluje\x93");
    // A document without a declaration makes the name empty again instead of keeping the last one.
    load("<r/>");
    EXPECT_EQ(parser.encoding(), "");
}

TEST_F(ParserTest, LoadsEveryFixtureThroughBothTokenizers) {
    // Inputs that once broke the reader are kept among these fixtures.
    for (const auto &entry : fs::directory_iterator(fs::path(VANTREEL_FIXTURES) / "xml")) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(parser.LoadFromFile(entry.path().string()));
        std::ifstream in(entry.path(), std::ios::binary);
        // The same file goes through the whole-file tokenizer as well, over the tree the first
        // load left. LoadFromFile alone would use it only for long lines.
        EXPECT_NO_THROW(parser.RootItem().LoadFromLargeStream(in));
        EXPECT_NO_THROW((void)savedText());
    }
}

struct DeclarationCase {
    const char *name;
    std::string document; // loaded first, unless empty
    std::string declared; // the encoding the saved document declares
};

// A tree of pure ASCII is declared ISO8859-1 whatever it was read from. Otherwise the declaration
// names what the bytes are: a document labelled ISO-8859-1 was decoded as windows-1252, so its
// quote is the byte 92 and the saved file says windows-1252. An unknown but well-formed name is
// kept, and with no name or a malformed one UTF-8 is declared. Attributes count as well as texts.
TEST_F(ParserTest, DeclaresTheEncodingItsTextsAreIn) {
    const DeclarationCase cases[] = {
        {"UTF-8 with a reference", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><t>it&#8217;s</t>",
         "UTF-8"},
        {"UTF-8 bytes, no declaration", "<t>it\xE2\x80\x99s</t>", "UTF-8"},
        {"UTF-8 in an attribute only",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><t a=\"&#233;\">x</t>", "utf-8"},
        {"windows-1250",
         "<?xml version=\"1.0\" encoding=\"windows-1250\"?><t>Koruna \xE8"
         "esk\xE1</t>",
         "windows-1250"},
        {"ISO-8859-1, read as windows-1252",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>it&#8217;s</t>", "windows-1252"},
        {"ISO-8859-2 by another label", "<?xml version=\"1.0\" encoding=\" latin2 \"?><t>\xB1</t>",
         "ISO-8859-2"},
        {"a set the reader does not know",
         "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><t>\xEB\xD5\xD2\xD3</t>", "KOI8-R"},
        {"a malformed name", "<?xml version=\"1.0\" encoding=\"a b\"?><t>\xC3\xA9</t>", "UTF-8"},
        {"ASCII from UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><t>its</t>", "ISO8859-1"},
        {"ASCII from KOI8-R", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><t>a</t>", "ISO8859-1"},
    };
    for (const DeclarationCase &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.document);
        const std::string saved = savedText();
        EXPECT_EQ(saved.substr(0, saved.find("\r\n") + 2),
                  "<?xml version=\"1.0\" encoding=\"" + c.declared + "\" ?>\r\n");
        // The bytes are written as they were read, and read back the same.
        TECXMLParser again;
        std::istringstream in(saved);
        again.LoadFromStream(in);
        EXPECT_EQ(again.RootItem().Text(), parser.RootItem().Text());
        EXPECT_EQ(again.RootItem().Attributes().lines(), parser.RootItem().Attributes().lines());
    }
}

TEST_F(ParserTest, DeclaresUTF8ForATreeBuiltInMemory) {
    parser.LoadFromFile(fixture("windows1250.xml"));
    // Clear must also forget windows-1250. Were it still declared here, the UTF-8 bytes set below
    // would be read back as other characters.
    parser.Clear();
    parser.RootItem().setName("t");
    parser.RootItem().setText("it\xE2\x80\x99s");
    EXPECT_EQ(savedText(), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                           "  <t>\r\n    it\xE2\x80\x99s\r\n  </t>\r\n");
    TECXMLParser fresh;
    // The style sheet's name goes into the saved file too, so its one letter outside ASCII is
    // enough to declare UTF-8, even with an empty tree.
    fresh.StyleSheet = "caf\xC3\xA9.xsl";
    std::ostringstream out;
    fresh.SaveToStream(out, false);
    EXPECT_EQ(out.str().substr(0, 41), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n");
}

// Every name, attribute line and text of a tree, one item a line, indented by depth.
std::string outline(const TXMLItem &Item, int depth = 0) {
    // Recurses once for each level, which suits the fixtures but not a tree of extreme depth.
    std::string out =
        std::string(static_cast<std::size_t>(depth) * 2, ' ') + "<" + std::string(Item.Name());
    for (const std::string &line : Item.Attributes().lines())
        out += " [" + line + "]";
    out += "> [" + std::string(Item.Text()) + "]\n";
    for (int i = 0; i < Item.ChildCount(); ++i)
        out += outline(Item.Children(i), depth + 1);
    return out;
}

TEST_F(ParserTest, BuildsTheSameTreeThroughBothTokenizers) {
    for (const auto &entry : fs::directory_iterator(fs::path(VANTREEL_FIXTURES) / "xml")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        try {
            parser.LoadFromStream(in);
        } catch (const EParserError &) {
            continue; // a line longer than the window: only the whole-file tokenizer reads it
        }
        // The outline is a string of its own, so it outlives the tree, which the second load
        // replaces.
        const std::string windowed = outline(parser.RootItem());
        // The first load has read to the end, and seekg does nothing on a stream whose fail bit is
        // set, so the state is cleared before going back to the start.
        in.clear();
        in.seekg(0);
        parser.RootItem().LoadFromLargeStream(in);
        EXPECT_EQ(windowed, outline(parser.RootItem()));
    }
}

TEST_F(ParserTest, LoadsTextsAcrossWindowEndsAsWritten) {
    const std::string document = readFile(fixture("texts-across-window-ends.xml"));
    // 13 is the length of "<description>", so start is the first character of the text itself.
    const std::size_t start = document.find("<description>") + 13;
    const std::string text = document.substr(start, document.find("</description>") - start);
    // More than 12,288 bytes of text reach across several windows of 4096 bytes, which is the
    // point of the test. A shorter fixture would pass without testing anything.
    ASSERT_GT(text.size(), 3 * 4096u);
    // The second variant has CR LF for each line feed. A lone line feed inside a text is kept as
    // written, whereas a CR LF becomes one blank, so the two files expect different texts.
    std::string crlf, crlfText;
    for (const char c : document)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const char c : text)
        crlfText += c == '\n' ? ' ' : c; // a CR LF inside a text reads as a blank
    writeFile(pathOf("crlf.xml"), crlf);

    const struct {
        const char *name;
        std::string file;
        std::string text;
    } cases[] = {
        {"line feeds", fixture("texts-across-window-ends.xml"), text},
        {"CR LF", pathOf("crlf.xml"), crlfText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        beforeLoad = 0;
        parser.LoadFromFile(c.file);
        EXPECT_EQ(beforeLoad, 1); // read through the windows, without a retry
        EXPECT_EQ(parser.RootItem().ChildByName("description").Text(), c.text);
    }
}

TEST_F(ParserTest, ReadsOnAfterANulInAText) {
    for (const bool toUTF8 : {false, true}) {
        SCOPED_TRACE(toUTF8 ? "read into UTF-8" : "read as it is");
        // Both settings have to give the same result: the NUL is replaced by U+FFFD, and the rest
        // of that title and the item after it are still read.
        parser.setConvertToUTF8(toUTF8);
        parser.LoadFromFile(fixture("nul-in-text.xml"));
        const TXMLItem &channel = parser.RootItem().Children(0);
        ASSERT_EQ(channel.ChildCount(), 4);
        EXPECT_EQ(channel.Children(1).ChildByName("title").Text(), "before");
        EXPECT_EQ(channel.Children(2).ChildByName("title").Text(), "with NUL\uFFFD inside");
        EXPECT_EQ(channel.Children(3).ChildByName("title").Text(), "after");
    }
}

// Writes the bytes into a named pipe at Path on a thread of its own, which a
// reader of the pipe then reads as it comes.
class PipeWriter {
public:
    // The pipe is created here and not on the thread, so it exists by the time the constructor
    // returns and a reader can open it at once.
    PipeWriter(const std::string &path, std::string bytes) {
        if (mkfifo(path.c_str(), 0600) != 0)
            throw std::system_error(errno, std::generic_category(), "mkfifo");
        // Opening a pipe for writing blocks until someone opens it for reading, hence the thread.
        // Path and bytes are captured by value because the constructor's parameters are gone while
        // the thread still runs.
        writer = std::thread([path, bytes = std::move(bytes)] {
            std::ofstream(path, std::ios::binary) << bytes; // waits for the reader
        });
    }
    // Waits until the bytes are written. If no reader ever opens the pipe, this waits forever.
    ~PipeWriter() { writer.join(); }
    PipeWriter(const PipeWriter &) = delete;
    PipeWriter &operator=(const PipeWriter &) = delete;

private:
    std::thread writer;
};

TEST_F(ParserTest, ReadsAStreamThatCannotSeekToItsEnd) {
    // One line of more than 4 KB, which the windowed tokenizer cannot read.
    std::string oneLine = "<rss><channel>";
    // The same items with a line feed after each: no line comes near the window's size, while
    // oneLine is a single line of 9220 bytes.
    std::string lines = "<rss>\n<channel>\n";
    for (int i = 0; i < 300; ++i) {
        oneLine += "<item><title>" + std::to_string(i) + "</title></item>";
        lines += "<item><title>" + std::to_string(i) + "</title></item>\n";
    }
    oneLine += "</channel></rss>";
    lines += "</channel>\n</rss>\n";
    struct PipeCase {
        const char *name;
        // A reference, so the strings above must outlive the table.
        const std::string &document;
        std::function<void(const std::string &)> load;
    };
    // A pipe cannot be rewound. For the long line, what the first tokenizer has already taken must
    // therefore be kept for the retry, or the tree would lack its beginning.
    const PipeCase cases[] = {
        {"LoadFromFile of a long line", oneLine,
         [&](const std::string &p) { parser.LoadFromFile(p); }},
        {"LoadFromFile of lines", lines, [&](const std::string &p) { parser.LoadFromFile(p); }},
        {"LoadFromStream", lines,
         [&](const std::string &p) {
             std::ifstream in(p, std::ios::binary);
             parser.LoadFromStream(in);
         }},
        {"LoadFromLargeStream of a long line", oneLine,
         [&](const std::string &p) {
             std::ifstream in(p, std::ios::binary);
             parser.RootItem().LoadFromLargeStream(in);
         }},
    };
    int n = 0;
    for (const PipeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the tree of the previous case, which looks the same, would satisfy the
        // checks.
        parser.Clear();
        // Each case needs a new name, since mkfifo fails on a path that exists.
        const std::string path = pathOf("pipe" + std::to_string(n++));
        {
            // The inner block ends with the writer's destructor, so the thread has finished before
            // the checks run.
            PipeWriter writer(path, c.document);
            c.load(path);
        }
        ASSERT_EQ(parser.RootItem().Name(), "rss");
        ASSERT_EQ(parser.RootItem().ChildCount(), 1);
        const TXMLItem &channel = parser.RootItem().Children(0);
        ASSERT_EQ(channel.ChildCount(), 300);
        EXPECT_EQ(channel.Children(299).ChildByName("title").Text(), "299");
    }
    // A long line that the windowed tokenizer alone cannot read is an error, not an empty tree.
    PipeWriter writer(pathOf("long"), oneLine);
    std::ifstream in(pathOf("long"), std::ios::binary);
    EXPECT_THROW(parser.LoadFromStream(in), EParserError);
    in.close(); // the writer sees the reader go
}

// A start tag with a value of 1 MB whose name then repeats 400,000 times, as
// a hostile feed holds it: the first value wins and the repeats stay as written.
TEST_F(ParserTest, ReadsANameRepeatedInATagOnce) {
    // If the first value were processed again for every repeat, 400,000 passes over 1 MB would
    // come to some 400 GB of copying. The test thus guards the running time as well as the result.
    std::string document = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>T</title>"
                           "<item a=\"" +
                           std::string(1u << 20, 'x') + "\"";
    for (int i = 0; i < 400000; ++i)
        document += " a=b";
    document += "><title>one item</title></item></channel></rss>\n";
    writeFile(pathOf("attributes.xml"), document);
    parser.LoadFromFile(pathOf("attributes.xml"));
    const TXMLItem &item = parser.RootItem().Children(0).Children(1);
    const TXMLAttributes &attributes = item.Attributes();
    // The first attribute and its 400,000 repeats each keep a line, so the last index is 400000.
    ASSERT_EQ(attributes.count(), 400001);
    EXPECT_EQ(attributes.values("a"), std::string(1u << 20, 'x'));
    EXPECT_EQ(attributes.strings(400000), "a=b");
    EXPECT_EQ(item.Children(0).Text(), "one item");
}

TEST_F(ParserTest, WorksThroughItsInterface) {
    // The calls below go through the interface, as they do for a caller that does not know the
    // class.
    IECXMLParser &reader = parser;
    std::istringstream in("<a><b/></a>");
    reader.LoadFromStream(in);
    EXPECT_EQ(reader.RootItem().ChildCount(), 1);
    reader.Clear();
    EXPECT_EQ(reader.RootItem().ChildCount(), 0);
    EXPECT_EQ(IECXMLParser::IID, "{6388C6AB-6393-4AD2-A4AF-22E2BC3F97BF}");
}

} // namespace
} // namespace vantreel

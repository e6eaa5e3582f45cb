// Reading documents of any character set into UTF-8, and the parser property
// that turns it on.
#include "xml/Charset.h"

#include "tests/support/TemporaryFolder.h"
#include "xml/ECXMLParser.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vantreel {
namespace {

using namespace std::string_literals;

// One name goes through five functions, so a row shows how their answers fit together. Latin-1 and
// ASCII names are read as windows-1252, which gives bytes such as 0x92 a meaning. Other names
// reach the converter in their own spelling, only trimmed. A name with an iconv suffix such as
// //IGNORE yields no converter name and does not count as UTF-8, though the name to save under
// falls back to UTF-8.
TEST(CharsetNames, WhatADeclaredNameMeansTable) {
    struct Case {
        const char *name;
        TXMLEncoding references; // the page references are written in
        const char *converter;   // the name iconv is asked for
        const char *saved;       // the name a saved document declares
        bool utf8;
        // Bytes per code unit: 2 for utf-16le, 4 for UCS-4, and 1 also for names that are not
        // accepted.
        std::size_t unit;
    };
    const Case cases[] = {
        {"UTF-8", TXMLEncoding::UTF8, "UTF-8", "UTF-8", true, 1},
        {" utf8 ", TXMLEncoding::UTF8, "utf8", "utf8", true, 1},
        {"ISO-8859-1", TXMLEncoding::Windows1252, "WINDOWS-1252", "windows-1252", false, 1},
        {"Latin1", TXMLEncoding::Windows1252, "WINDOWS-1252", "windows-1252", false, 1},
        {"US-ASCII", TXMLEncoding::Windows1252, "WINDOWS-1252", "windows-1252", false, 1},
        {"CP1250", TXMLEncoding::Windows1250, "CP1250", "windows-1250", false, 1},
        {"iso_8859-2:1987", TXMLEncoding::ISO8859_2, "iso_8859-2:1987", "ISO-8859-2", false, 1},
        {"KOI8-R", TXMLEncoding::UTF8, "KOI8-R", "KOI8-R", false, 1},
        {"utf-16le", TXMLEncoding::UTF8, "utf-16le", "utf-16le", false, 2},
        {"UCS-4", TXMLEncoding::UTF8, "UCS-4", "UCS-4", false, 4},
        {"UTF-8//IGNORE", TXMLEncoding::UTF8, "", "UTF-8", false, 1},
        {"", TXMLEncoding::UTF8, "", "UTF-8", false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encodingFromName(c.name), c.references);
        EXPECT_EQ(converterName(c.name), c.converter);
        EXPECT_EQ(savedEncodingName(c.name), c.saved);
        EXPECT_EQ(namesUTF8(c.name), c.utf8);
        EXPECT_EQ(codeUnitSize(c.name), c.unit);
    }
}

TEST(CharsetMarkOf, FromMarkLookOrDeclarationTable) {
    struct Case {
        // A std::string, because many heads contain zero bytes. Their literals need the s suffix;
        // without it the text would end at the first zero.
        std::string head;
        std::string name;
        std::size_t markSize;
    };
    // A byte order mark wins over the declaration, as in the first row, which declares
    // windows-1251. FF FE also begins the UTF-32LE mark, so the four-byte marks have to be tried
    // before the two-byte ones. Without a mark, the pattern of zeros around "<" and "?" decides. A
    // declared UTF-16 in a head readable as single bytes cannot be true and gives no name.
    const Case cases[] = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "UTF-8", 3},
        {"\xFF\xFE<\0?\0"s, "UTF-16LE", 2},
        {"\xFE\xFF\0<\0?"s, "UTF-16BE", 2},
        {"\xFF\xFE\0\0<\0\0\0"s, "UTF-32LE", 4},
        {"\0\0\xFE\xFF\0\0\0<"s, "UTF-32BE", 4},
        {"<\0?\0x\0m\0l\0"s, "UTF-16LE", 0},
        {"\0<\0?\0x\0m\0l"s, "UTF-16BE", 0},
        {"<\0\0\0?\0\0\0"s, "UTF-32LE", 0},
        {"<?xml version=\"1.0\" encoding=\"KOI8-R\"?><rss/>", "KOI8-R", 0},
        {"  \r\n<?XML version='1.0' encoding = 'Shift_JIS' ?>", "Shift_JIS", 0},
        {"<?xml version=\"1.0\"?><rss encoding=\"x\"/>", "", 0},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><rss/>", "", 0},
        {"<rss/>", "", 0},
        {"", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head);
        const TCharsetMark mark = charsetMarkOf(c.head);
        EXPECT_EQ(mark.name, c.name);
        // The number of leading bytes that belong to the mark and not to the text; 0 when the name
        // came from the look or the declaration.
        EXPECT_EQ(mark.markSize, c.markSize);
    }
}

TEST(IsValidUTF8, Table) {
    // "eight ok" fills exactly eight bytes before the bad one, so a check that works in blocks of
    // eight must also look at the rest. Some literals are split because a hex escape would
    // otherwise swallow the letters after it: "\x99e" would be read as one escape.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain ASCII text, more than eight bytes", true},
        {"P\xC5\x99"
         "ehled \xE2\x82\xAC \xF0\x9D\x84\x9E",
         true},
        {"Don\x92t", false},
        {"\xC3", false},
        {"\xC0\xAF", false},         // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xE2\x82"
         "abc",
         false},
        {"eight ok\xFF", false},
    };
    for (const auto &[bytes, valid] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(isValidUTF8(bytes), valid);
    }
}

TEST(ConvertedToUTF8, ConvertsKnownSetsAndMarksUndefinedBytes) {
    // A byte without a meaning becomes U+FFFD, which is EF BF BD in UTF-8, and the text around it
    // is kept. That covers 0x81 in windows-1252, the odd last byte of a UTF-16 text, and each of
    // the five bytes of an old five-byte form. ISO-8859-1 is read as windows-1252, so 0x92 and
    // 0x80 give ’ and €.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"\xAB\xCA\xF3\xF0\xF1\xBB", "windows-1251", "«Курс»"},
        {"\xEB\xD5\xD2\xD3", "koi8-r", "Курс"},
        {"Don\x92t \x80", "ISO-8859-1", "Don’t €"},
        {"\xA4 \xBD", "ISO-8859-15", "€ œ"},
        {"\x88\xD7\x91\xD6", "Shift_JIS", "為替"},
        {"a\x81z", "windows-1252", "a\xEF\xBF\xBDz"},
        {"a\0b\0\xD8"s, "UTF-16LE", "ab\xEF\xBF\xBD"},
        {"", "windows-1251", ""},
        // The converter takes this alias of UTF-8 and would pass old five-byte forms on.
        {"a\xFA\x89\x89\x89\x89z \xC3\xA9", "ISO-IR-193",
         "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz \xC3\xA9"},
    };
    for (const auto &[bytes, charset, utf8] : cases) {
        SCOPED_TRACE(charset);
        EXPECT_EQ(convertedToUTF8(bytes, charset), utf8);
    }
}

TEST(ConvertedToUTF8, NamesASetNobodyKnows) {
    for (const char *name : {"x-no-such-set", "UTF-8//IGNORE", ""}) {
        SCOPED_TRACE(name);
        try {
            (void)convertedToUTF8("x", name);
            // Reached only if nothing was thrown; an exception of another type leaves the test and
            // fails it as well.
            ADD_FAILURE() << "no error";
        } catch (const EEncodingError &error) {
            EXPECT_EQ(error.what(), "Unknown character set: "s + name);
        }
    }
}

// ASCII text in UTF-16LE.
std::string widened(std::string_view ascii) {
    std::string wide;
    for (const char c : ascii) {
        // The low byte comes first and the high byte is zero, so "<r" becomes 3C 00 72 00. This
        // holds for ASCII only.
        wide += c;
        wide += '\0';
    }
    return wide;
}

// A parser over a document given as bytes.
struct Loaded {
    // The property has to be set before the load, since it decides how the bytes are read.
    Loaded(const std::string &document, bool asUtf8) {
        parser.setConvertToUTF8(asUtf8);
        std::istringstream stream(document);
        parser.LoadFromStream(stream);
    }
    TECXMLParser parser;
    // Bound before the constructor's body loads the document, so it relies on the parser keeping
    // the same root object through a load. It must stay declared after parser.
    TXMLItem &root = parser.RootItem();
};

// In ISO-8859-2, B9 is š and F8 is ř. The set has neither the euro sign nor the en dash, so both
// can only be written as references.
const std::string latin2Feed = "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n"
                               "<rss><title a=\"\xB9&#8364;\">P\xF8"
                               "ehled &ndash; &#8364;</title></rss>";

TEST(ConvertToUTF8, OffByDefaultKeepsTheDocumentsBytes) {
    EXPECT_FALSE(TECXMLParser().convertToUTF8());
    std::istringstream stream(latin2Feed);
    TECXMLParser parser;
    parser.LoadFromStream(stream);
    // The references the page cannot hold stay as written.
    EXPECT_EQ(parser.RootItem().Children(0).Text(), "P\xF8"
                                                    "ehled &ndash; &#8364;");
    // Without conversion the parser reports the declared set, which is the one its texts are still
    // in.
    EXPECT_EQ(parser.encoding(), "ISO-8859-2");
}

TEST(ConvertToUTF8, GivesTextsAttributesAndReferencesInUTF8) {
    Loaded loaded(latin2Feed, true);
    const TXMLItem &title = loaded.root.Children(0);
    // With UTF-8 as the target, references that ISO-8859-2 could not hold are resolved as well, in
    // texts and in attributes.
    EXPECT_EQ(title.Text(), "Přehled – €");
    EXPECT_EQ(title.Attributes().values("a"), "š€");
    EXPECT_EQ(loaded.parser.encoding(), "UTF-8");
}

TEST(ConvertToUTF8, ASaveDeclaresTheUTF8ItsTextsAreIn) {
    Loaded loaded("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>\xCA\xF3\xF0\xF1</r>", true);
    std::ostringstream saved;
    loaded.parser.SaveToStream(saved, false);
    // The first line ends at a carriage return, so this compares the declaration alone. Keeping
    // windows-1251 there would make the next reader misread the UTF-8 bytes below it.
    EXPECT_EQ(saved.str().substr(0, saved.str().find('\r')),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    EXPECT_NE(saved.str().find("Курс"), std::string::npos);
}

TEST(ConvertToUTF8, ReadsEachKindOfDocument) {
    // The UTF-16 rows write ž, U+017E, as 7E 01 or 01 7E, and the UTF-32 row writes U+1D11E as 1E
    // D1 01 00. Without mark or declaration the bytes themselves decide: C5 BE is valid UTF-8 and
    // stays, while the lone 92 is not, so that document is read as windows-1252.
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF<r>\xC5\xBE</r>", "ž"},
        {"\xFF\xFE<\0r\0>\0~\x01<\0/\0r\0>\0"s, "ž"},
        {"\xFE\xFF\0<\0r\0>\x01~\0<\0/\0r\0>"s, "ž"},
        {widened("<?xml version=\"1.0\"?><r>") + "~\x01"s + widened("</r>"), "ž"},
        {"\xFF\xFE\0\0<\0\0\0r\0\0\0>\0\0\0\x1E\xD1\x01\0"s, "𝄞"},
        {"<r>Don\x92t</r>", "Don’t"},
        {"<r>\xC5\xBE</r>", "ž"},
        // Declared UTF-8 is read as it is, a stray byte included.
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><r>a\x92</r>", "a\x92"},
    };
    for (const auto &[document, text] : cases) {
        SCOPED_TRACE(document);
        Loaded loaded(document, true);
        EXPECT_EQ(loaded.root.Name(), "r");
        EXPECT_EQ(loaded.root.Text(), text);
        EXPECT_EQ(loaded.parser.encoding(), "UTF-8");
    }
}

TEST(ConvertToUTF8, AnUnknownSetFailsBeforeTheTreeIsTouched) {
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    // This first tree is what the failed load must leave as it is. The handlers are set only after
    // it, so their counts start with the failing load.
    std::istringstream first("<r><c/></r>");
    parser.LoadFromStream(first);
    int loaded = 0;
    int changes = 0;
    parser.OnLoaded = [&](TECXMLParser &) { ++loaded; };
    parser.XMLItemChanged = [&](TECXMLParser &, TXMLItem &) { ++changes; };
    std::istringstream unknown("<?xml version=\"1.0\" encoding=\"x-unknown\"?><other/>");
    EXPECT_THROW(parser.LoadFromStream(unknown), EEncodingError);
    EXPECT_EQ(parser.RootItem().Name(), "r");
    EXPECT_EQ(parser.RootItem().ChildCount(), 1);
    EXPECT_EQ(loaded, 0);
    (void)parser.RootItem().ChildByName("added");
    // Asking for a child that is not there adds it, and that raises two change notifications. Had
    // the exception left notifications switched off, the count would still be 0.
    EXPECT_EQ(changes, 2);
}

TEST(ConvertToUTF8, ALongLineIsReadAgainThroughTheWholeFileTokenizer) {
    const test::TemporaryFolder folder;
    const std::string path = (folder.path() / "long.xml").string();
    // Cyrillic in windows-1251 doubles in UTF-8: a line of 3000 bytes becomes
    // one of 6000, beyond the windowed tokenizer's buffer.
    std::ofstream(path, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<r><t>" << std::string(3000, '\xEA')
        << "</t><u>\xE4</u></r>\n";
    // The temporary stream above is closed at the end of its statement, so the whole file is on
    // disk before the parser opens it.
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    int beforeLoad = 0;
    parser.BeforeLoad = [&](TECXMLParser &, bool &) { ++beforeLoad; };
    parser.LoadFromFile(path);
    // The first attempt gives up at the long line and the load starts over, so a BeforeLoad
    // handler has to expect two calls for one LoadFromFile.
    EXPECT_EQ(beforeLoad, 2);
    // Exactly two children means that nothing the first attempt had built was left in the tree
    // beside the result of the second.
    ASSERT_EQ(parser.RootItem().ChildCount(), 2);
    // 3000 letters of two bytes each; a cut at the edge of a buffer would give fewer.
    EXPECT_EQ(parser.RootItem().Children(0).Text().size(), 6000u);
    EXPECT_EQ(parser.RootItem().Children(1).Text(), "д");
}

} // namespace
} // namespace vantreel

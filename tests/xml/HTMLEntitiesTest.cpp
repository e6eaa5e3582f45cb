#include "xml/HTMLEntities.h"

#include "xml/ECXMLParser.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <string>

namespace vantreel {
namespace {

std::string utf8Of(char32_t codePoint) {
    std::string out;
    appendCodePoint(out, codePoint, TXMLEncoding::UTF8);
    return out;
}

// libxml2 keeps the HTML 4.01 entity table as well: every one of its entities
// must decode to its character, and there must be exactly as many as the
// reader knows.
TEST(HTMLEntities, DecodeAsLibxml2KnowsThem) {
    int found = 0;
    for (unsigned value = 1; value < 0x10000; ++value) {
        const htmlEntityDesc *entity = htmlEntityValueLookup(value);
        if (entity == nullptr)
            continue;
        ++found;
        const std::string name = reinterpret_cast<const char *>(entity->name);
        SCOPED_TRACE(name);
        EXPECT_EQ(entity->value, value);
        const std::string expected = name == "apos" ? "'" : utf8Of(value);
        EXPECT_EQ(XMLDecode("&" + name + ";"), expected);
    }
    EXPECT_EQ(found, 253); // HTML 4.01's 252 and XML's "apos"
}

// The one reading of references that the reader and the list views share:
// what it takes after the "&" and the code point it gives, which the reader
// of the text then judges.
TEST(HTMLEntities, CharacterReferencesTable) {
    const struct {
        std::string_view text;
        char32_t codePoint;
        std::size_t size;
    } cases[] = {
        {"#38; more", 0x26, 4},
        {"#x20AC;", 0x20AC, 7},
        {"#X20ac;", 0x20AC, 7},
        {"#0;", 0, 3},
        {"#xD800;", 0xD800, 7},
        {"#99999999999999;", 0x110000, 16},
        {"eacute;", 0xE9, 7},
        {"thetasym;", 0x3D1, 9},
        {"amp;", 0x26, 4},
        {"apos;", 0, 0}, // XML's, not HTML 4.01's
        {"Eacute;", 0xC9, 7},
        {"EACUTE;", 0, 0},
        {"#;", 0, 0},
        {"#x;", 0, 0},
        {"#12a;", 0, 0},
        {"#38", 0, 0},
        {"amp", 0, 0},
        {";", 0, 0},
        {"", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const TCharacterReference reference = characterReferenceAt(c.text);
        EXPECT_EQ(reference.size, c.size);
        EXPECT_EQ(reference.codePoint, c.codePoint);
    }
}

} // namespace
} // namespace vantreel

#include "xml/ECXMLParser.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <string>

namespace vantreel {
namespace {

std::string UTF8(char32_t CodePoint) {
    std::string out;
    appendCodePoint(out, CodePoint, TXMLEncoding::UTF8);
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
        const std::string expected = name == "apos" ? "'" : UTF8(value);
        EXPECT_EQ(XMLDecode("&" + name + ";"), expected);
    }
    EXPECT_EQ(found, 253); // HTML 4.01's 252 and XML's "apos"
}

} // namespace
} // namespace vantreel

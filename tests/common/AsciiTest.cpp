#include "common/Ascii.h"

#include <gtest/gtest.h>
#include <string_view>

namespace vantreel {
namespace {

using namespace std::string_view_literals;

TEST(Ascii, BlankBytesAreThoseOf32OrLess) {
    EXPECT_TRUE(isBlankByte(' '));
    EXPECT_TRUE(isBlankByte('\0'));
    EXPECT_TRUE(isBlankByte('\x1F'));
    EXPECT_FALSE(isBlankByte('!'));
    EXPECT_FALSE(isBlankByte('\x7F'));
    EXPECT_FALSE(isBlankByte('\xA0')); // a single-byte page's no-break space
}

// Only ASCII letters have a case: bytes from 128 up, and the punctuation
// between 'Z' and 'a', stay as they are on either side.
TEST(Ascii, CompareAndFindFoldBothSides) {
    const struct {
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"WeeklyEvents", "weeklyevents", true},
        {"utf-8", "UTF-8", true},
        {"HIGH", "High", true},
        {"[", "{", false},
        {"\xC9", "\xE9", false},
        {"ab", "abc", false},
        {"", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(equalsIgnoringCase(c.a, c.b), c.equal);
        EXPECT_EQ(equalsIgnoringCase(c.b, c.a), c.equal);
    }
    EXPECT_EQ(findIgnoringCase("<?xml-Stylesheet HREF=\"a\"?>", "href=\""), 17u);
    EXPECT_EQ(findIgnoringCase("charset charSET", "CHARSET", 1), 8u);
    EXPECT_EQ(findIgnoringCase("char", "charset"), std::string_view::npos);
    EXPECT_EQ(findIgnoringCase("abc", "x", 4), std::string_view::npos);
    EXPECT_TRUE(startsWithIgnoringCase("HTTPS://x", "https://"));
    EXPECT_FALSE(startsWithIgnoringCase("http:", "http://"));
}

// Names sort as their upper-case forms, so '_' (between 'Z' and 'a') comes
// after every letter.
TEST(Ascii, OrderIsThatOfTheUpperCaseForms) {
    EXPECT_TRUE(lessIgnoringCase("a", "B"));
    EXPECT_TRUE(lessIgnoringCase("Z", "_"));
    EXPECT_TRUE(lessIgnoringCase("z", "_"));
    EXPECT_TRUE(lessIgnoringCase("ab", "AbC"));
    EXPECT_FALSE(lessIgnoringCase("AB", "ab"));
    EXPECT_TRUE(lessIgnoringCase("z", "\xC0"));
}

} // namespace
} // namespace vantreel

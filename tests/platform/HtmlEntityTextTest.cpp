/*
 * Runs one table of texts through withHtmlEntitiesDecoded and compares the whole result. A
 * reference becomes its character only when it is complete and names a real one; malformed,
 * unknown or out-of-range ones must come back exactly as typed.
 */
#include "platform/HtmlEntityText.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

// The numeric limits are the subtle rows. D800 is a surrogate and 110000 is one past the last code
// point, 10FFFF. 100000041 is 2^32 + 0x41, so a value that wrapped at 32 bits would wrongly show
// as "A".
TEST(HtmlEntityText, DecodesWhatNamesACharacterAndLeavesTheRest) {
    const struct {
        const char *name;
        QString text;
        QString shown;
    } cases[] = {
        {"no-break space alone", "&nbsp;", QString(QChar(0xA0))},
        {"ampersand in a word", "S&amp;P 500", "S&P 500"},
        {"named, case matters", "&Scaron;koda &scaron;", QString::fromUtf8("Škoda š")},
        {"decimal", "&#38;&#8364;", QString::fromUtf8("&€")},
        {"hexadecimal, either x", "&#x26;&#X20AC;&#x20ac;", QString::fromUtf8("&€€")},
        {"beyond the basic plane", "&#x1F4C8;", QString::fromUtf8("\xF0\x9F\x93\x88")},
        {"two in a row", "&lt;&gt;", "<>"},
        {"ampersand before a reference", "&&amp;", "&&"},
        {"unknown name", "&nosuch; &NBSP;", "&nosuch; &NBSP;"},
        {"no semicolon", "AT&T &amp and", "AT&T &amp and"},
        {"empty reference", "&; &#; &#x;", "&; &#; &#x;"},
        {"not digits", "&#12a; &#xg1; &#-1; &# 38;", "&#12a; &#xg1; &#-1; &# 38;"},
        {"no character", "&#0; &#xD800; &#x110000;", "&#0; &#xD800; &#x110000;"},
        {"too large to be read", "&#x100000041;", "&#x100000041;"},
        {"semicolon far away", "&amp more text;", "&amp more text;"},
        {"ampersand last", "Q&", "Q&"},
        {"nothing to decode", "Retail Sales", "Retail Sales"},
        {"empty", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withHtmlEntitiesDecoded(c.text), c.shown);
    }
}

} // namespace
} // namespace vantreel

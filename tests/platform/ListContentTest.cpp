/*
 * Puts two contents one after the other into a TListView and compares the cells, encoding and row
 * mark it then has with what the second content calls for. The same list serves every case, so
 * each also starts from what the case before left.
 */
#include "platform/ListView.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

// Each content shows whole: nothing of the encoding, the HTML text, the conversion or the
// marks the list showed before reads through it.
TEST(ListContent, ShowsWholeWhateverTheListShowedBefore) {
    const auto bracketed = [](std::string_view bytes) { return '[' + std::string(bytes) + ']'; };
    // "č" in windows-1250 and in UTF-8.
    const ListContent page{{{"a&amp;b", {"\xE8", "&lt;x"}}}, "windows-1250", true, bracketed, {0}};
    // The titles are the same in both contents: the page, read as HTML text and passed through the
    // conversion, shows "[a&b]", the feed shows "a&amp;b" unchanged.
    const ListContent feed{{{"a&amp;b", {"\xC4\x8D", "&lt;x"}}}, "UTF-8", false, {}, {}};
    const std::vector<RowMark> marks{{QColor(200, 0, 0), QStringLiteral("High impact")}};
    const struct {
        const char *name;
        ListContent before;
        std::vector<RowMark> marksBefore;
        ListContent content;
        std::vector<RowMark> marks;
        QStringList shown;
        bool marked;
    } cases[] = {
        {"plain rows after HTML text", page, marks, feed, {}, {"a&amp;b", "č", "&lt;x"}, false},
        {"HTML text after plain rows", feed, {}, page, marks, {"[a&b]", "č", "<x"}, true},
        {"the same again", page, marks, page, marks, {"[a&b]", "č", "<x"}, true},
    };
    TListView list;
    list.setColumns({{"Title", 100}, {"One", 100}, {"Two", 100}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list.setContent(c.before, c.marksBefore);
        list.setContent(c.content, c.marks);
        // Stops here on a mismatch, since row 0 is read below.
        ASSERT_EQ(list.rows(), c.content.rows);
        QStringList shown;
        for (int column = 0; column < 3; ++column)
            shown << list.model().shownText(0, column);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(list.textEncoding(), QByteArray::fromStdString(c.content.encoding));
        // With no marks given, the earlier colour and description must both be gone.
        EXPECT_EQ(list.rowMark(0).colour.isValid(), c.marked);
        EXPECT_EQ(list.rowMark(0).description, c.marked ? "High impact" : QString());
    }
}

} // namespace
} // namespace vantreel

/*
 * Checks how text runs are cut out of HTML. ExtractCellTexts reads a file and leaves its result in
 * the shared CellTexts, while scanCellTexts works on a string and appends to the vector it is
 * given. Both hand back the text that no tag has closed yet through pending. CellTexts outlives a
 * call, so some tests make several calls in a row to see that nothing of an earlier one remains.
 */
#include "calendar/CellExtraction.h"

#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

namespace fs = std::filesystem;
using Cells = std::vector<std::string>;

class CellExtractionTest : public testing::Test {
protected:
    // Binary mode keeps CR, LF and bytes above 127 as the case spells them. The stream is a
    // temporary, so the file is flushed and closed before the path goes back to the caller.
    // Writing to the same name again replaces the earlier content.
    std::string write(const std::string &name, const std::string &bytes) {
        const fs::path path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    test::TemporaryFolder folder;
};

struct ScanCase {
    const char *name;
    std::string text;
    Cells cells;
    std::string pending;
};

TEST_F(CellExtractionTest, ScansCellsOfSmallFiles) {
    // A '>' opens a run, the next '<' closes it, and each "<td" adds an empty entry of its own. So
    // "<td>EUR</td>" gives "" and then "EUR". In "<p>a < b</p>" the '<' closes "a", and " b" is
    // lost because no '>' has opened a run for it. The "<td" has to be lower case and stand on one
    // line.
    const ScanCase cases[] = {
        {"cells of one line", "<td>EUR</td><td>  1.25 </td>", {"", "EUR", "", "1.25"}, ""},
        {"cell over two lines", "<td>Non-Farm\nPayrolls</td>", {"", "Non-Farm Payrolls"}, ""},
        {"cell over CR LF lines", "<td>Non-Farm\r\nPayrolls</td>", {"", "Non-Farm Payrolls"}, ""},
        {"cell over CR lines", "<td>Non-Farm\rPayrolls</td>", {"", "Non-Farm Payrolls"}, ""},
        {"empty and blank lines inside a cell", "<td>\n\n   \nx\n</td>", {"", "x"}, ""},
        {"blanks inside a line kept", "<td>a \t b</td>", {"", "a \t b"}, ""},
        {"text before the first '>' not collected", "abc<td>x</td>", {"", "x"}, ""},
        {"tail after the last tag stays pending", "<td>x</td>tail", {"", "x"}, " tail "},
        {"upper-case TD gives no empty entry", "<TD>x</TD>", {"x"}, ""},
        {"th gives no empty entry", "<th>x</th>", {"x"}, ""},
        {"'<' at a line's end is no <td", "<td>a</td><\ntd>b</td>", {"", "a", "b"}, ""},
        {"'<' next to a line's end is no <td", "<td>a</td><t\nd>b</td>", {"", "a", "b"}, ""},
        {"every '<' ends a run", "<p>a < b</p><td>c</td>", {"a", "", "c"}, ""},
        {"'>' inside an attribute starts a run", "<td title=\"a>b\">c</td>", {"", "b\"c"}, ""},
        {"blank-only cell gives an empty entry", "<p>x</p><p>   </p>", {"x", ""}, ""},
        {"references are not decoded", "<td>&nbsp;</td>", {"", "&nbsp;"}, ""},
        {"no-break space is not trimmed", "<td>\xA0x\xA0</td>", {"", "\xA0x\xA0"}, ""},
        {"empty file", "", {}, ""},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand, so that a call which leaves pending untouched fails the cases that
        // expect it empty.
        std::string pending = "left over";
        EXPECT_TRUE(ExtractCellTexts(write("local2.html", c.text), pending));
        EXPECT_EQ(CellTexts, c.cells);
        EXPECT_EQ(pending, c.pending);
    }
}

TEST_F(CellExtractionTest, MissingOrUnreadableFileGivesFalseAndNoCells) {
    std::string pending;
    // A successful call comes first. Without entries in CellTexts, finding it empty after the
    // failing call would prove nothing.
    ASSERT_TRUE(ExtractCellTexts(write("first.html", "<td>a</td>"), pending));
    ASSERT_FALSE(CellTexts.empty());

    pending = "left over";
    EXPECT_FALSE(ExtractCellTexts((folder.path() / "missing.html").string(), pending));
    EXPECT_TRUE(CellTexts.empty());
    EXPECT_EQ(pending, "");

    ASSERT_TRUE(ExtractCellTexts(write("first.html", "<td>a</td>"), pending));
    // The folder itself is a path that exists but cannot be read as a file, which is a different
    // failure from the missing file above.
    EXPECT_FALSE(ExtractCellTexts(folder.path().string(), pending));
    EXPECT_TRUE(CellTexts.empty());
}

TEST_F(CellExtractionTest, SecondCallReplacesTheCellsOfTheFirst) {
    std::string pending;
    // Leaves four entries, "", "one", "", "two". The second file has no "<td" and gives a single
    // one, so any remainder of the first call would show.
    ASSERT_TRUE(ExtractCellTexts(write("a.html", "<td>one</td><td>two</td>"), pending));
    ASSERT_TRUE(ExtractCellTexts(write("b.html", "<p>three</p>"), pending));
    EXPECT_EQ(CellTexts, (Cells{"three"}));
}

TEST(CellScanTest, AppendsToTheGivenCells) {
    Cells cells{"kept"};
    std::string pending;
    scanCellTexts("<td>x</td>y", cells, pending);
    EXPECT_EQ(cells, (Cells{"kept", "", "x"}));
    EXPECT_EQ(pending, " y ");
}

// A run's line ends: the run is trimmed at each, and what is left gets one
// blank on each side, so a break between two texts becomes a single blank.
TEST(CellScanTest, LineEndsInsideARun) {
    // Traced for ">  a \t\n \t b  \n  c<": the first line leaves " a ", the second is added and
    // trimmed to "a  \t b", and after its new outer blanks "  c" follows, which makes three blanks
    // before the c. Some literals are split because a hex escape would otherwise swallow a
    // following letter such as a or b.
    const ScanCase cases[] = {
        {"open run at the end", ">a\nb", {}, " a b "},
        {"line end after the run's last text", ">a\n", {}, " a "},
        {"run closed on the next line", ">a\nb<", {"a b"}, ""},
        {"run over many lines", ">a\nb\nc\nd<", {"a b c d"}, ""},
        {"only the run's ends are trimmed", ">  a \t\n \t b  \n  c<", {"a  \t b   c"}, ""},
        {"blanks inside a line stay", ">a  b\nc \t d<", {"a  b c \t d"}, ""},
        {"empty lines are skipped", ">a\n\n\nb<", {"a b"}, ""},
        {"blank lines add nothing", ">a\n   \n\t\nb<", {"a b"}, ""},
        {"CR, LF and CR LF all end lines", ">a\r\nb\rc\nd<", {"a b c d"}, ""},
        {"control bytes trimmed like blanks",
         ">\x01"
         "a\x1f\nb\x7f<",
         {"a b\x7f"},
         ""},
        {"bytes from 128 up are kept",
         ">\xA0"
         "a\xA0\n\xA0"
         "b<",
         {"\xA0"
          "a\xA0 \xA0"
          "b"},
         ""},
        {"a blank-only line starts no run", ">   \n  x", {}, " x "},
        {"a blank-only run over lines", "<p>  \n\t\n</p>", {}, ""},
        {"runs on after a tag mid-line", "<p>a\nb</p>c\nd<i>e\n", {"a b", "c d"}, " e "},
        {"'>' inside a run is dropped", ">a>\n>b<", {"a b"}, ""},
        {"<td after a run over lines", "<td>a\nb<td>c\n</td>", {"", "a b", "c"}, ""},
        {"<td after a blank line end", "<p>  \n<td>x\n", {""}, " x "},
        {"line starting with a tag", "<td>a\n</td><td>\nb</td>", {"", "a", "", "b"}, ""},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        Cells cells;
        std::string pending;
        scanCellTexts(c.text, cells, pending);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(pending, c.pending);
    }
}

TEST(CellScanTest, LongRunOfLinesKeepsEveryLine) {
    // Each line has a blank in front and a tab behind. The tab is trimmed at the line end, but the
    // leading blank stays inside the run, hence two blanks between the joined lines.
    std::string text = "<td>";
    std::string joined = "line 0";
    for (int line = 0; line < 20000; ++line) {
        const std::string words = "line " + std::to_string(line);
        text += " " + words + "\t\r\n";
        if (line > 0)
            joined += "  " + words; // the break's blank, then the line's own
    }
    Cells cells;
    std::string pending;
    scanCellTexts(text + "</td>", cells, pending);
    ASSERT_EQ(cells.size(), 2U);
    // Compared as a whole, but not printed: the text is 200 KB.
    EXPECT_TRUE(cells[1] == joined);
    // Without the closing tag the same run stays open, so it comes back in pending with its outer
    // blanks and not as a cell.
    scanCellTexts(text, cells, pending);
    EXPECT_TRUE(pending == " " + joined + " ");
}

} // namespace
} // namespace vantreel

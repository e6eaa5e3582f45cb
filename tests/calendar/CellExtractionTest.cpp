#include "calendar/CellExtraction.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

namespace fs = std::filesystem;
using Cells = std::vector<std::string>;

class CellExtractionTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("vantreel-cells-") +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string &name, const std::string &bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path dir_;
};

struct ScanCase {
    const char *name;
    std::string text;
    Cells cells;
    std::string pending;
};

TEST_F(CellExtractionTest, ScansCellsOfSmallFiles) {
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
        std::string pending = "left over";
        EXPECT_TRUE(ExtractCellTexts(write("local2.html", c.text), pending));
        EXPECT_EQ(CellTexts, c.cells);
        EXPECT_EQ(pending, c.pending);
    }
}

TEST_F(CellExtractionTest, MissingOrUnreadableFileGivesFalseAndNoCells) {
    std::string pending;
    ASSERT_TRUE(ExtractCellTexts(write("first.html", "<td>a</td>"), pending));
    ASSERT_FALSE(CellTexts.empty());

    pending = "left over";
    EXPECT_FALSE(ExtractCellTexts((dir_ / "missing.html").string(), pending));
    EXPECT_TRUE(CellTexts.empty());
    EXPECT_EQ(pending, "");

    ASSERT_TRUE(ExtractCellTexts(write("first.html", "<td>a</td>"), pending));
    EXPECT_FALSE(ExtractCellTexts(dir_.string(), pending));
    EXPECT_TRUE(CellTexts.empty());
}

TEST_F(CellExtractionTest, SecondCallReplacesTheCellsOfTheFirst) {
    std::string pending;
    ASSERT_TRUE(ExtractCellTexts(write("a.html", "<td>one</td><td>two</td>"), pending));
    ASSERT_TRUE(ExtractCellTexts(write("b.html", "<p>three</p>"), pending));
    EXPECT_EQ(CellTexts, (Cells{"three"}));
}

TEST(CellScanTest, AppendsToTheGivenCells) {
    Cells cells{"kept"};
    std::string pending;
    ScanCellTexts("<td>x</td>y", cells, pending);
    EXPECT_EQ(cells, (Cells{"kept", "", "x"}));
    EXPECT_EQ(pending, " y ");
}

} // namespace
} // namespace vantreel

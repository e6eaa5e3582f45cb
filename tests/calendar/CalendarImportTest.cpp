/*
 * Follows a calendar page from its raw text to list rows: split into lines, cut between two marker
 * lines, reduced to filled cells and grouped by six. The first tests take these steps one at a
 * time; the page tests then run importCalendarPage over whole pages and compare it with the single
 * steps, once by way of a saved file and the shared CellTexts. The last tests derive the date
 * choices from the rows and the charset from the page's meta tags.
 */
#include "calendar/CalendarImport.h"

#include "calendar/CellExtraction.h"
#include "common/Text.h"
#include "tests/support/TemporaryFolder.h"
#include "xml/Charset.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vantreel {
namespace {

using Lines = std::vector<std::string>;

// Held as std::string so that the cases can join them with literals by +.
const std::string start{calendarStartMarker};
const std::string end{calendarEndMarker};

// Lines "line 0", "line 1", ... with the given lines put in at their places.
Lines pageWith(std::size_t count, std::vector<std::pair<std::size_t, std::string>> placed) {
    Lines lines;
    for (std::size_t p = 0; p < count; ++p)
        lines.push_back("  line " + std::to_string(p) + "\t");
    // Each place must be below count, because operator[] does not check it. The pairs arrive by
    // value, so their texts can be moved out.
    for (auto &[at, text] : placed)
        lines[at] = std::move(text);
    return lines;
}

// The page lines first to last, trimmed, with the given lines put in.
Lines trimmedLines(std::size_t first, std::size_t last,
                   std::vector<std::pair<std::size_t, std::string>> placed = {}) {
    Lines lines;
    for (std::size_t p = first; p <= last; ++p)
        lines.push_back("line " + std::to_string(p));
    for (auto &[at, text] : placed)
        lines[at - first] = std::move(text);
    return lines;
}

TEST(PageLinesTest, SplitsAtLineFeedsWithoutCarriageReturns) {
    // An empty page has no lines at all, and a final line feed adds no empty line, but an empty
    // line in the middle stays. Blanks are not trimmed here.
    EXPECT_EQ(pageLinesOf(""), Lines{});
    EXPECT_EQ(pageLinesOf("a\r\n b \r\nc"), (Lines{"a", " b ", "c"}));
    EXPECT_EQ(pageLinesOf("a\n\nb\n"), (Lines{"a", "", "b"}));
}

struct MarkerCase {
    const char *name;
    Lines page;
    MarkerPositions markers;
    Lines fragment;
};

TEST(FragmentTest, CutsTheTrimmedLinesBetweenTheMarkers) {
    const MarkerCase cases[] = {
        {"markers at 10 and 20",
         pageWith(25, {{10, start}, {20, end}}),
         {10, 20},
         trimmedLines(12, 18)},
        {"markers with blanks and tabs",
         pageWith(25, {{10, " \t" + start + "\t "}, {20, "\t" + end}}),
         {10, 20},
         trimmedLines(12, 18)},
        {"lower-case start marker",
         pageWith(25, {{10, "<!--- start main content --->"}, {20, end}}),
         {0, 20},
         trimmedLines(2, 18, {{10, "<!--- start main content --->"}})},
        {"start marker sharing its line",
         pageWith(25, {{10, start + "<table>"}, {20, end}}),
         {0, 20},
         trimmedLines(2, 18, {{10, start + "<table>"}})},
        {"end marker sharing its line",
         pageWith(25, {{10, start}, {20, "</table>" + end}}),
         {10, 0},
         {}},
        {"two start markers: the later counts",
         pageWith(25, {{3, start}, {10, start}, {20, end}}),
         {10, 20},
         trimmedLines(12, 18)},
        {"two end markers: the first counts",
         pageWith(25, {{10, start}, {16, end}, {20, end}}),
         {10, 16},
         trimmedLines(12, 14)},
        {"start marker after the end marker unseen",
         pageWith(25, {{10, start}, {16, end}, {18, start}}),
         {10, 16},
         trimmedLines(12, 14)},
        {"no end marker", pageWith(25, {{10, start}}), {10, 0}, {}},
        {"no start marker", pageWith(25, {{8, end}}), {0, 8}, trimmedLines(2, 6)},
        {"end at start + 1", pageWith(25, {{10, start}, {11, end}}), {10, 11}, {}},
        {"end at start + 2", pageWith(25, {{10, start}, {12, end}}), {10, 12}, {}},
        {"end at start + 3", pageWith(25, {{10, start}, {13, end}}), {10, 13}, {}},
        {"end at start + 4",
         pageWith(25, {{10, start}, {14, end}}),
         {10, 14},
         trimmedLines(12, 12)},
        {"end marker at line 0", pageWith(5, {{0, end}}), {0, 0}, {}},
        {"empty page", {}, {0, 0}, {}},
    };
    for (const MarkerCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The positions found, not the expected ones, go into the cut, so this also checks that
        // the two functions fit together.
        const MarkerPositions markers = findMarkers(c.page);
        EXPECT_EQ(markers, c.markers);
        EXPECT_EQ(copyFragment(c.page, markers), c.fragment);
    }
}

Lines numberedCells(std::size_t count) {
    Lines cells;
    for (std::size_t i = 0; i < count; ++i)
        cells.push_back("c" + std::to_string(i));
    return cells;
}

// The second cell of a group, the time, becomes the row's own text and the date moves to the front
// of the others. Group 1 gives "c7" with "c6", "c8", "c9", "c10" and "c11".
ListRow rowOfCells(std::size_t group) {
    const auto c = [group](std::size_t k) { return "c" + std::to_string(group * 6 + k); };
    return {c(1), {c(0), c(2), c(3), c(4), c(5)}};
}

TEST(CalendarRowsTest, EveryCompleteGroupOfSixCellsIsARow) {
    // The row count is the cell count divided by six, rounded down: 14 cells give two rows and the
    // last two cells are dropped.
    const struct {
        std::size_t cells;
        std::size_t rows;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {7, 1}, {8, 1}, {12, 2}, {13, 2}, {14, 2}, {18, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells");
        ListRows expected;
        for (std::size_t g = 0; g < c.rows; ++g)
            expected.push_back(rowOfCells(g));
        EXPECT_EQ(groupCalendarRows(numberedCells(c.cells)), expected);
    }
}

TEST(CalendarRowsTest, EmptyCellMovesTheLaterCellsUp) {
    // Fourteen texts hold two blank ones, "" and "  ". Dropping them leaves twelve cells, which is
    // two full rows; a kept blank would push every later cell one column on. The date loses its
    // outer blanks as well.
    const Lines cellTexts{"Date",         "Time",     "Pair",        "",      "Description",
                          "Forecast",     "Previous", " 1/12/2006 ", "13:30", "US",
                          "Retail Sales", "  ",       "0.5%",        "0.3%"};
    const Lines cells = collectCells(cellTexts);
    EXPECT_EQ(cells, (Lines{"Date", "Time", "Pair", "Description", "Forecast", "Previous",
                            "1/12/2006", "13:30", "US", "Retail Sales", "0.5%", "0.3%"}));
    EXPECT_EQ(groupCalendarRows(cells),
              (ListRows{{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}},
                        {"13:30", {"1/12/2006", "US", "Retail Sales", "0.5%", "0.3%"}}}));
}

// The cells the import finds in the lines between the markers, and the rows it makes of them.
TEST(CalendarPageTest, TakesTheCellsOfTheLinesBetweenTheMarkers) {
    // Lines "  <td>line p</td>\t" with markers put in at their places, CR LF between them.
    const auto page = [](std::vector<std::pair<std::size_t, std::string>> placed) {
        Lines lines;
        for (std::size_t p = 0; p < 25; ++p)
            lines.push_back("  <td>line " + std::to_string(p) + "</td>\t");
        for (auto &[at, text] : placed)
            lines[at] = std::move(text);
        // The first line is taken before the loop so that CR LF stands only between lines, not at
        // either end of the page.
        std::string text = lines[0];
        for (std::size_t p = 1; p < lines.size(); ++p)
            text += "\r\n" + lines[p];
        return text;
    };
    const auto copied = [](std::size_t first, std::size_t last) {
        Lines cells;
        for (std::size_t p = first; p <= last; ++p)
            cells.push_back("line " + std::to_string(p));
        return cells;
    };
    const auto joined = [](Lines one, const Lines &other) {
        one.insert(one.end(), other.begin(), other.end());
        return one;
    };
    std::string lowerEnd = end;
    // The character goes in as unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lowerEnd.begin(), lowerEnd.end(), lowerEnd.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const struct {
        const char *name;
        std::string page;
        Lines cells;
    } cases[] = {
        {"markers at 10 and 20", page({{10, start}, {20, end}}), copied(12, 18)},
        {"markers with blanks and tabs",
         page({{10, " \t" + start + "\t "}, {20, "\t " + end + " "}}), copied(12, 18)},
        {"lower-case end marker", page({{10, start}, {20, lowerEnd}}), {}},
        {"end marker sharing its line", page({{10, start}, {20, end + "</div>"}}), {}},
        {"start marker sharing its line", page({{4, "<div>" + start}, {8, end}}),
         joined(copied(2, 3), copied(5, 6))},
        {"two start markers", page({{3, start}, {10, start}, {20, end}}), copied(12, 18)},
        {"two end markers", page({{10, start}, {16, end}, {20, end}}), copied(12, 14)},
        {"no end marker", page({{10, start}}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarPage imported = importCalendarPage(c.page);
        EXPECT_EQ(collectCells(cellTextsOfLines(imported.table)), c.cells);
        EXPECT_EQ(imported.rows, groupCalendarRows(c.cells));
    }
}

std::string fileText(const std::filesystem::path &path) {
    // Binary mode keeps CR LF as stored, so line splitting sees the same bytes on every platform.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The import reads the table in memory; the rows are those that the table saved as its
// working file gives through ExtractCellTexts, byte for byte.
TEST(CalendarPageTest, GivesTheRowsOfTheSavedTable) {
    std::vector<std::pair<std::string, std::string>> pages{
        {"cell over lines, blank and empty lines",
         start +
             "\n<table>\n<tr><td>1/12/2006</td>\n\n   \n<td>13:30</td><td>US</td><td>Non-Farm\n"
             "Payrolls</td><td>&nbsp;</td>\r\n<td>x</td></tr>\n<tr><td>1/13/2006</td><td>8:30"
             "</td><td>UK</td><td>PPI</td><td>-</td><td>0.1%</td><td>tail\n</table>\n" +
             end},
        {"run open at the table's end", start + "\n<table>\n<td>a</td>b\nc\n</table>\n" + end},
        {"no markers", "<td>a</td><td>b</td>"},
    };
    const std::filesystem::path fixtures = VANTREEL_FIXTURES "/calendar";
    // The iterator gives files in no fixed order. That does not matter, since each page is checked
    // alone and named in the trace.
    for (const auto &entry : std::filesystem::directory_iterator(fixtures))
        if (entry.path().extension() == ".html")
            pages.emplace_back(entry.path().filename().string(), fileText(entry.path()));
    pages.emplace_back("sample site",
                       fileText(VANTREEL_FIXTURES "/../../sample-site/broker/calendar.html"));
    // Three pages are written above and one is the sample site, so at least four fixtures must
    // have been found. A wrong or empty folder thus fails here instead of passing with little
    // checked.
    ASSERT_GE(pages.size(), 8u);
    const test::TemporaryFolder folder;
    const std::string tablePath = (folder.path() / "local2.html").string();
    for (const auto &[name, page] : pages) {
        SCOPED_TRACE(name);
        const CalendarPage imported = importCalendarPage(page);
        const Lines lines = pageLinesOf(page);
        EXPECT_EQ(imported.table, copyFragment(lines, findMarkers(lines)));
        saveLinesCrLf(tablePath, imported.table);
        std::string pending;
        // The cells arrive in the shared CellTexts, so this call must come before the comparison
        // in each round. ASSERT ends the test on failure, so cells of an earlier page are not
        // compared.
        ASSERT_TRUE(ExtractCellTexts(tablePath, pending));
        EXPECT_EQ(imported.rows, groupCalendarRows(collectCells(CellTexts)));
        EXPECT_EQ(imported.encoding, metaCharsetOf(page));
    }
}

ListRow dated(std::string date) {
    return {"08:30", {std::move(date), "US", "d", "f", "p"}};
}

TEST(DateItemsTest, OffersTheDatesWithoutNeighbouringRepeats) {
    // The heading row is skipped, and each date is compared only with the one before it, so A A B
    // B A keeps the second A. An empty date in the first place is dropped as if it repeated an
    // empty text, but one after "A" is kept.
    const struct {
        const char *name;
        ListRows rows;
        Lines items;
    } cases[] = {
        {"no rows", {}, {}},
        {"the heading row alone", {dated("Date")}, {}},
        {"A A B B A",
         {dated("Date"), dated("A"), dated("A"), dated("B"), dated("B"), dated("A")},
         {"A", "B", "A"}},
        {"exact comparison",
         {dated("Date"), dated("a"), dated("A"), dated("A ")},
         {"a", "A", "A "}},
        {"a first empty date is dropped",
         {dated("Date"), dated(""), dated("A"), dated("")},
         {"A", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dateItemsOf(c.rows), c.items);
    }
}

TEST(DeclaredCharsetTest, ReadsTheMetaCharset) {
    // windows-1250 is the answer whenever no meta tag gives a charset that is not empty. A
    // declared name comes back in the case it was written in, and a meta tag without a charset
    // does not end the search.
    const struct {
        const char *name;
        const char *page;
        const char *charset;
    } cases[] = {
        {"none declared", "<html><head><title>x</title></head>", "windows-1250"},
        {"charset attribute", "<head><meta charset=\"utf-8\"></head>", "utf-8"},
        {"unquoted, upper case", "<HEAD><META CHARSET=ISO-8859-2></HEAD>", "ISO-8859-2"},
        {"content type",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />",
         "windows-1252"},
        {"single quotes and blanks", "<meta content='text/html; charset = koi8-r'>", "koi8-r"},
        {"first meta that declares one",
         "<meta name=\"x\" content=\"y\"><meta charset=\"iso-8859-1\"><meta charset=\"utf-8\">",
         "iso-8859-1"},
        {"charset outside a meta tag", "<p>charset=utf-8</p>", "windows-1250"},
        {"empty charset", "<meta charset=\"\">", "windows-1250"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(metaCharsetOf(c.page), c.charset);
    }
}

} // namespace
} // namespace vantreel

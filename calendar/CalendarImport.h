#pragma once

#include "common/ListRow.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// The comment lines that enclose the calendar table on the page, compared
// with each page line trimmed, exactly and case-sensitively.
inline constexpr std::string_view calendarStartMarker = "<!--- START MAIN CONTENT --->";
inline constexpr std::string_view calendarEndMarker = "<!--- START NEXT-UP NAVIGATION --->";

// Cells per calendar event on the page: date, time, country code,
// description, forecast, previous value.
inline constexpr std::size_t cellsPerEvent = 6;

// The page split into lines at LF; no line keeps a CR, the last line counts
// without a final break, and the lines are not trimmed.
[[nodiscard]] std::vector<std::string> pageLinesOf(std::string_view page);

// 0-based line positions of the markers; 0 stands for "not found".
struct MarkerPositions {
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(const MarkerPositions &, const MarkerPositions &) = default;
};

// The last start marker before the first end marker, and that end marker.
// The search stops at the first end marker.
[[nodiscard]] MarkerPositions findMarkers(const std::vector<std::string> &lines);

// The trimmed lines from start + 2 to end - 2, both included; none when the
// range is empty. The line after the start marker and the one before the end
// marker belong to the table's frame and are left out.
[[nodiscard]] std::vector<std::string> copyFragment(const std::vector<std::string> &lines,
                                                    MarkerPositions markers);

// The cell texts trimmed, with the empty ones dropped, so the later cells
// move up.
[[nodiscard]] std::vector<std::string> collectCells(const std::vector<std::string> &cellTexts);

// One calendar event row per complete group of six cells, in page order:
// caption = time (2nd cell); sub-items = date, country code, description,
// forecast, previous (cells 1, 3, 4, 5, 6). An incomplete last group is
// dropped.
[[nodiscard]] ListRows groupCalendarRows(std::vector<std::string> cells);

// What a calendar page gives its import.
struct CalendarPage {
    // The table cut out of the page (copyFragment), which the import keeps as its
    // working file.
    std::vector<std::string> table;
    // The calendar event rows of the table's cells (groupCalendarRows).
    ListRows rows;
    // The character set the page declares (metaCharsetOf), in which the rows' bytes are.
    std::string encoding;
};

// Cuts the table out of the page, extracts its cells as ExtractCellTexts does from the
// table saved with CR LF line ends, drops the empty ones and groups the rest into rows.
[[nodiscard]] CalendarPage importCalendarPage(std::string_view page);

// The items of the date box: the date (sub-item 0) of every row from the
// second on, with neighbouring repeats dropped; a first date that is empty
// is dropped too.
[[nodiscard]] std::vector<std::string> dateItemsOf(const ListRows &rows);

} // namespace vantreel

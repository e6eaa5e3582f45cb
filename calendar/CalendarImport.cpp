#include "calendar/CalendarImport.h"

#include "calendar/CellExtraction.h"
#include "common/Text.h"
#include "xml/Charset.h"

#include <algorithm>

namespace vantreel {

std::vector<std::string> pageLinesOf(std::string_view page) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // A final LF adds no empty line, but an empty line in the middle is kept: "a\n\nb" gives
    // three.
    while (pos < page.size()) {
        std::size_t end = page.find('\n', pos);
        if (end == std::string_view::npos)
            end = page.size();
        std::string line(page.substr(pos, end - pos));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

MarkerPositions findMarkers(const std::vector<std::string> &lines) {
    MarkerPositions markers;
    for (std::size_t p = 0; p < lines.size(); ++p) {
        const std::string_view line = trimmed(lines[p]);
        if (line == calendarStartMarker) {
            // No break here, so a later start marker replaces an earlier one.
            markers.start = p;
        } else if (line == calendarEndMarker) {
            markers.end = p;
            break;
        }
    }
    return markers;
}

std::vector<std::string> copyFragment(const std::vector<std::string> &lines,
                                      MarkerPositions markers) {
    std::vector<std::string> fragment;
    // end - 2 can fall below start + 2 (or below 0), so the bounds are signed.
    const auto first = static_cast<long long>(markers.start) + 2;
    const auto last =
        std::min(static_cast<long long>(markers.end) - 2, static_cast<long long>(lines.size()) - 1);
    for (long long p = first; p <= last; ++p)
        fragment.emplace_back(trimmed(lines[static_cast<std::size_t>(p)]));
    return fragment;
}

std::vector<std::string> collectCells(const std::vector<std::string> &cellTexts) {
    std::vector<std::string> cells;
    cells.reserve(cellTexts.size());
    for (const std::string &text : cellTexts) {
        const std::string_view cell = trimmed(text);
        if (!cell.empty())
            cells.emplace_back(cell);
    }
    return cells;
}

ListRows groupCalendarRows(std::vector<std::string> cells) {
    ListRows rows;
    rows.reserve(cells.size() / cellsPerEvent);
    // Fourteen cells give rows at 0 and 6; the last two cells are left.
    for (std::size_t i = 0; i + cellsPerEvent <= cells.size(); i += cellsPerEvent) {
        ListRow row;
        row.caption = std::move(cells[i + 1]);
        row.subItems = {std::move(cells[i]), std::move(cells[i + 2]), std::move(cells[i + 3]),
                        std::move(cells[i + 4]), std::move(cells[i + 5])};
        rows.push_back(std::move(row));
    }
    return rows;
}

CalendarPage importCalendarPage(std::string_view page) {
    CalendarPage imported;
    {
        const std::vector<std::string> lines = pageLinesOf(page);
        imported.table = copyFragment(lines, findMarkers(lines));
    }
    imported.rows = groupCalendarRows(collectCells(cellTextsOfLines(imported.table)));
    imported.encoding = metaCharsetOf(page);
    return imported;
}

std::vector<std::string> dateItemsOf(const ListRows &rows) {
    std::vector<std::string> items;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string_view date =
            rows[r].subItems.empty() ? std::string_view() : rows[r].subItems[0];
        // Before the first item the date is compared with the empty text.
        const std::string_view last = items.empty() ? std::string_view() : items.back();
        // Only the last item is compared, so a date that returns after another one is listed
        // again.
        if (date != last)
            items.emplace_back(date);
    }
    return items;
}

} // namespace vantreel

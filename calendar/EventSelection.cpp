/*
 * Selects calendar rows by day and currency pair, and lays out their texts for display.
 * takenRowsOf makes the choice, and SelectEventTexts flattens the chosen rows into one list of
 * texts. The overloads that take a pair index only translate it with PairCodesOf and pass it on,
 * so the rules live in one place. groupPanelRows builds panel rows from groups of cellsPerEvent
 * texts and puts the date in front of the time.
 */
#include "calendar/EventSelection.h"

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarImport.h"

#include <algorithm>
#include <span>

namespace vantreel {

namespace {

// The view points into the row, so it must not be used after the row is gone.
std::string_view subItemOf(const ListRow &row, std::size_t index) {
    return index < row.subItems.size() ? std::string_view(row.subItems[index]) : std::string_view();
}

// The panel shows the date first, as the calendar page does.
ListRow panelRowOf(const CalendarEvent &event) {
    return {event.date.text(),
            {event.time.text(), event.code, event.description, event.forecast, event.previous}};
}

} // namespace

// Positions count from 1, which leaves 0 free to mean not found; TailFrom counts the same way.
long long positionOf(char c, std::string_view text) {
    const std::size_t at = text.find(c);
    return at == std::string_view::npos ? 0 : static_cast<long long>(at) + 1;
}

std::string TailFrom(std::string_view text, long long from) {
    // A start below 1 is treated as 1, so the subtraction cannot wrap around when converted to an
    // unsigned index.
    const auto start = static_cast<std::size_t>(std::max(from, 1LL) - 1);
    return start >= text.size() ? std::string() : std::string(text.substr(start));
}

std::string HeadOf(std::string_view text, long long n) {
    return n <= 0 ? std::string() : std::string(text.substr(0, static_cast<std::size_t>(n)));
}

// For "3/5/2024" the rest after the first slash is "5/2024", and the head before its slash is "5".
// With fewer than two slashes the last length is -1 and the result is empty.
std::string DayPartOf(std::string_view text) {
    const std::string rest = TailFrom(text, positionOf('/', text) + 1);
    return HeadOf(rest, positionOf('/', rest) - 1);
}

PairCodes PairCodesOf(int index) {
    switch (index) {
    case 0:
        return {"EU", "US"};
    case 1:
        return {"US", "JPN"};
    case 2:
        return {"UK", "US"};
    case 3:
        return {"US", "CH"};
    default:
        return {};
    }
}

std::vector<std::size_t> takenRowsOf(std::string_view dateText, int pairIndex,
                                     const ListRows &rows) {
    return takenRowsOf(dateText, PairCodesOf(pairIndex), rows);
}

std::vector<std::size_t> takenRowsOf(std::string_view dateText, const PairCodes &codes,
                                     const ListRows &rows) {
    const std::string day = DayPartOf(dateText);
    std::vector<std::size_t> taken;
    // Starts at 1 because the first row is the header.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const ListRow &row = rows[r];
        // Only the day part is compared, and as text: the month and year play no role, and "05"
        // does not equal "5".
        if (DayPartOf(subItemOf(row, 0)) != day)
            continue;
        const std::string_view code = subItemOf(row, 1);
        // An empty first code switches the pair test off, so the rows of all codes pass.
        if (!codes.first.empty() && code != codes.first && code != codes.second)
            continue;
        taken.push_back(r);
    }
    return taken;
}

std::vector<std::string> SelectEventTexts(std::string_view dateText, int pairIndex,
                                          const ListRows &rows, int leftOut) {
    return SelectEventTexts(dateText, PairCodesOf(pairIndex), rows, leftOut);
}

std::vector<std::string> SelectEventTexts(std::string_view dateText, const PairCodes &codes,
                                          const ListRows &rows, int leftOut) {
    std::vector<std::string> texts;
    for (const std::size_t r : takenRowsOf(dateText, codes, rows)) {
        const ListRow &row = rows[r];
        texts.push_back(row.caption);
        // The clamps keep the count between zero and the row's size. Of five sub-items, a leftOut
        // of 2 keeps three, a negative one keeps all five, and 9 leaves just the caption.
        const std::size_t kept =
            row.subItems.size() -
            std::min(row.subItems.size(), static_cast<std::size_t>(std::max(leftOut, 0)));
        texts.insert(texts.end(), row.subItems.begin(),
                     row.subItems.begin() + static_cast<std::ptrdiff_t>(kept));
    }
    return texts;
}

ListRows groupPanelRows(const std::vector<std::string> &texts) {
    ListRows rows;
    const std::span<const std::string> all(texts);
    for (std::size_t i = cellsPerEvent; i < all.size(); i += cellsPerEvent)
        rows.push_back(panelRowOf(calendarEventOf(all.subspan(i - cellsPerEvent, cellsPerEvent))));
    return rows;
}

} // namespace vantreel

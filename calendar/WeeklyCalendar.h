#pragma once

#include "common/ListRow.h"
#include "common/UserText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// The public weekly calendar export: an XML document whose root
// "weeklyevents" holds one "event" per event, with the children title,
// country (a currency code or "All"), date (MM-DD-YYYY), time (h:mmam,
// h:mmpm, "All Day", "Tentative" or empty), impact, forecast, previous and
// url. Dates and times are GMT. Its events become calendar event rows of the
// shape the calendar page import makes, so the date box, the selection by day
// and pair, the indicator panel and the script read them unchanged.

// How much an event is expected to move the market, as the export rates it.
enum class EventImpact { None, Holiday, Low, Medium, High };

// The rows of one export and what the list does not show of it.
struct WeeklyCalendar {
    // A header row, then one calendar event row per event with a valid date,
    // in the export's order. A clock time is written HH:MM; "All Day",
    // "Tentative" and an empty time stay as the export writes them.
    ListRows rows;
    // The impact of each row, row by row; None for the header row.
    std::vector<EventImpact> impacts;
    // Events whose date is no day of the calendar, or not in the export's
    // form, and so are not listed.
    std::size_t undatedEvents = 0;

    friend bool operator==(const WeeklyCalendar &, const WeeklyCalendar &) = default;
};

// The header row: the column titles the calendar page gives its table.
[[nodiscard]] ListRow weeklyHeaderRow();

// "1:30pm" as "13:30", "12:05am" as "00:05", "12:30pm" as "12:30": a time of
// the export as 24-hour HH:MM. Letter case and blanks around the parts do
// not matter. Nothing for a text that is no clock time ("All Day",
// "Tentative", empty, or hours and minutes out of range).
[[nodiscard]] std::optional<std::string> clockTimeOf(std::string_view time);

// "01-05-2027" as "1/5/2027": month/day/year, the month and the day without
// leading zeros. Blanks around the text do not matter. Nothing for a text
// that is not the export's MM-DD-YYYY (one or two digits of month and day,
// four of the year), or whose day is none of the calendar's from 1/1/0001 on
// ("02-30-2027", "13-01-2027", "00-00-0000").
[[nodiscard]] std::optional<std::string> calendarDateOf(std::string_view date);

// The country code the pair box compares for a currency: USD US, EUR EU,
// GBP UK, JPY JPN, CHF CH; any other code as written, trimmed.
[[nodiscard]] std::string countryCodeOf(std::string_view currency);

// "High", "Medium", "Low" and "Holiday", letter case ignored; None otherwise.
[[nodiscard]] EventImpact impactOf(std::string_view word);

// The calendar of an export's bytes, read with the program's XML reader in
// the set its byte-order mark, its declaration or its bytes show (as feeds
// are), so that every text of the rows is UTF-8.
// Children are found by name in any order, letter case ignored, as CDATA or
// as text with entities; unknown children are skipped and a missing one reads
// as empty. Throws EEncodingError ("Unknown character set: %s") for a set
// nobody knows, and Error, naming what was found, when the document element
// is not "weeklyevents".
[[nodiscard]] WeeklyCalendar readWeeklyCalendar(std::string_view document);

// The status line after an import: "* Times are listed GMT.", followed, when
// events without a valid date were left out, by how many.
[[nodiscard]] UserText weeklyStatusText(std::size_t undatedEvents);

} // namespace vantreel

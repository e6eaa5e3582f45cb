#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantreel {

// A day of the proleptic Gregorian calendar.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const CalendarDate &, const CalendarDate &) = default;
};

// Hours between the calendar's GMT and the chart time of the trading platform.
inline constexpr int chartHourOffset = 5;

// The script as far as it has been written, and the last date moved back
// across a month start (the main window keeps it in its month calendar).
// Both stay as they were when an error stops the writing.
struct EventScript {
    std::string text;
    std::optional<CalendarDate> movedDate;
};

// The day before `date`, by the calendar.
[[nodiscard]] CalendarDate DayBefore(CalendarDate date);

// Appends the whole script to `script.text`: the header, one block per event
// and the footer, every line ending in CR LF. `taken` holds four texts per
// event (time, date, country code, description), as the selection gives them.
// Hours move five back; an hour that crosses midnight moves the event's date
// back a day, and a moved day or month is written without leading zeros.
// Throws EConvertError, and what was appended before stays: "'%s' is not a
// valid integer value" for an hour, or a day that must move, that is not a
// decimal integer; "'%s' is not a valid time" with the whole time text for a
// time without ':', an hour outside 0 to 24, or minutes that do not begin with
// two digits 00 to 59; "'%s' is not a valid date" with day.month.year.
void AppendEventScript(EventScript &script, const std::vector<std::string> &taken);

} // namespace vantreel

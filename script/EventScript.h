#pragma once

#include "calendar/CalendarEvent.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// Hours between the calendar's GMT and the chart time of the trading platform.
inline constexpr int chartHourOffset = 5;

// A day and a time of day; the hour may be 24, the end of the day.
struct CalendarMoment {
    CalendarDate date;
    int hour = 0;
    int minute = 0;

    friend bool operator==(const CalendarMoment &, const CalendarMoment &) = default;
};

// The time of the chart the script marks. Without a conversion it is the
// platform's own: GMT five hours back, written as the calendar wrote it. With
// one, every event's GMT moment is turned into the named zone's.
struct ChartTime {
    std::string zoneName;
    std::function<CalendarMoment(const CalendarMoment &gmt)> fromGmt;
};

// The script as far as it has been written, and the last date moved back
// across a month start (the main window keeps it in its month calendar).
// Both stay as they were when an error stops the writing.
struct EventScript {
    std::string text;
    std::optional<CalendarDate> movedDate;
};

// A text as the script writes it inside a comment: '{' as '(', '}' as ')',
// and every line break (CR LF, CR, LF, VT, FF, NEL, U+2028, U+2029) as a
// blank, so that it neither ends the comment nor starts a statement. The text
// is UTF-8.
[[nodiscard]] std::string commentText(std::string_view text);

// Whether an event has no minute to mark: its time is empty, "All Day" or
// "Tentative" (letter case ignored), as the weekly export writes them.
[[nodiscard]] bool isUntimed(const EventTime &time);

// The day before `date`, by the calendar.
[[nodiscard]] CalendarDate dayBefore(CalendarDate date);

// Appends the whole script to `script.text`: the header, one block per event
// and the footer, every line ending in CR LF. The events are those of the
// selection's time, date, country code and description (eventsOf with four
// texts each), all in UTF-8; one cut short writes what its texts give.
// Events without a time (isUntimed) get no block: one comment line after the
// header says, for each day that had any, how many were left out.
// Hours move five back and the minutes are their two digits; an hour that
// crosses midnight moves the event's date back a day, and a moved day or
// month is written without leading zeros, one not moved as written.
// With a chart time that converts, a second comment line names its zone, and
// each event's hour and minutes are the converted ones without leading zeros;
// its month and day too when the date moved, else as written. Descriptions
// and the zone's name are written as commentText gives them.
// Throws the EConvertError of the event's time or date when it reaches one
// that cannot be read, and what was appended before stays: the time's (see
// EventTime), else the date's (EventDate::writableDate): only digits of a day
// that exists reach the script.
void appendEventScript(EventScript &script, const std::vector<CalendarEvent> &events,
                       const ChartTime &chartTime = {});

} // namespace vantreel

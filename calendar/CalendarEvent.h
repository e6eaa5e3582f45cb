#pragma once

#include "common/Errors.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantreel {

// A day of the proleptic Gregorian calendar.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    [[nodiscard]] std::chrono::year_month_day yearMonthDay() const {
        return std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
               std::chrono::day(static_cast<unsigned>(day));
    }
    [[nodiscard]] static CalendarDate of(std::chrono::year_month_day date) {
        return {static_cast<int>(date.year()),
                static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day()))};
    }

    friend bool operator==(const CalendarDate &, const CalendarDate &) = default;
};

// An event's time text, "hour:minutes", read once when the event is made.
// The hour is a decimal integer from 0 to 24; the minutes begin with two
// digits from 00 to 59, and whatever follows them (seconds) is no part of
// them. The readings throw EConvertError when the text is no such time, so the
// error comes when the time is used: "'%s' is not a valid integer value" with
// the part before the first ':' when that is not a decimal integer, else
// "'%s' is not a valid time" with the whole text.
class EventTime {
public:
    explicit EventTime(std::string text = {});

    [[nodiscard]] const std::string &text() const { return written; }
    [[nodiscard]] int hour() const;
    // The minutes' two digits, as written (05 stays 05).
    [[nodiscard]] std::string minutes() const;
    // The minutes' first two digits.
    [[nodiscard]] int minute() const;

private:
    void throwIfInvalid() const;

    std::string written;
    int hourValue = 0;
    std::string minutesText;
    std::optional<EConvertError> fault;
};

// An event's date text, month/day/year, cut at its '/' once when the event is
// made; the parts stay as written. Only the readings of numbers can fail, so
// a date that is only shown or copied never does.
class EventDate {
public:
    explicit EventDate(std::string text = {});

    [[nodiscard]] const std::string &text() const { return written; }
    // The part before the first '/'.
    [[nodiscard]] const std::string &month() const { return monthText; }
    // The part between the first and the second '/' (DayPartOf).
    [[nodiscard]] const std::string &day() const { return dayText; }
    // The whole date; throws EConvertError "'%s' is not a valid date" with
    // day.month.year when the parts are no decimal integers or no day of the
    // years 1 to 9999.
    [[nodiscard]] CalendarDate calendarDate() const;
    // The whole date of a month and day that may be written as they stand:
    // throws EConvertError "'%s' is not a valid integer value" with the month,
    // then with the day, when it is neither empty nor all digits, else as
    // calendarDate does.
    [[nodiscard]] CalendarDate writableDate() const;

private:
    std::string written;
    std::string monthText;
    std::string dayText;
    std::string yearText;
    std::optional<CalendarDate> date;
};

// One calendar event as the selection gives it.
struct CalendarEvent {
    EventTime time;
    EventDate date;
    std::string code;
    std::string description;
    std::string forecast;
    std::string previous;
    // How many of these six its texts gave, from the time on. Only a last
    // group that the end of a shifted selection cuts short has fewer than
    // the selection takes of a row.
    std::size_t givenTexts = 0;

    [[nodiscard]] bool hasDate() const { return givenTexts > 1; }
    [[nodiscard]] bool hasDescription() const { return givenTexts > 3; }
};

// The event of up to six texts in the order of a calendar page's cells: time,
// date, country code, description, forecast, previous. Missing ones are empty.
[[nodiscard]] CalendarEvent calendarEventOf(std::span<const std::string> texts);

// The events of a selection's flat texts (SelectEventTexts), `textsPerEvent`
// (1 to 6) of them each. A calendar row gives one event; a row of another shape, a
// news row, shifts the texts, so that the later events run across row
// borders, and the last group may come short.
[[nodiscard]] std::vector<CalendarEvent> eventsOf(const std::vector<std::string> &texts,
                                                  std::size_t textsPerEvent);

} // namespace vantreel

#include "script/EventScript.h"

#include "calendar/EventSelection.h"
#include "common/Errors.h"

#include <charconv>
#include <string_view>

namespace vantreel {

namespace {

constexpr std::string_view crLf = "\r\n";

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// A decimal integer with an optional sign and nothing else around it.
std::optional<int> decimalOf(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int integerOf(std::string_view text) {
    if (const std::optional<int> value = decimalOf(text))
        return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The hour and the minutes of an event's time text, as the script writes them.
struct EventTime {
    int hour = 0;
    std::string minutes;
};

// Reads "hour:minutes". The hour is a decimal integer from 0 to 24; the
// minutes begin with two digits from 00 to 59, and whatever follows them
// (seconds) stays with them.
EventTime timeOf(std::string_view text) {
    const long long colon = PositionOf(':', text);
    const auto invalid = [text] {
        return EConvertError("'" + std::string(text) + "' is not a valid time");
    };
    if (colon == 0)
        throw invalid();
    EventTime time{integerOf(HeadOf(text, colon - 1)), TailFrom(text, colon + 1)};
    const std::string_view minutes = time.minutes;
    if (time.hour < 0 || time.hour > 24 || minutes.size() < 2 || minutes[0] < '0' ||
        minutes[0] > '5' || !isDigit(minutes[1]))
        throw invalid();
    return time;
}

CalendarDate dateOf(std::string_view day, std::string_view month, std::string_view year) {
    const std::optional<int> d = decimalOf(day);
    const std::optional<int> m = decimalOf(month);
    const std::optional<int> y = decimalOf(year);
    if (!d || !m || !y || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1 ||
        *d > daysInMonth(*y, *m))
        throw EConvertError("'" + std::string(day) + "." + std::string(month) + "." +
                            std::string(year) + "' is not a valid date");
    return {*y, *m, *d};
}

void addPiece(std::string &text, std::string_view piece) {
    text += piece;
    text += crLf;
}

} // namespace

CalendarDate DayBefore(CalendarDate date) {
    if (date.day > 1)
        return {date.year, date.month, date.day - 1};
    if (date.month > 1)
        return {date.year, date.month - 1, daysInMonth(date.year, date.month - 1)};
    return {date.year - 1, 12, 31};
}

void AppendEventScript(EventScript &script, const std::vector<std::string> &taken) {
    std::string &text = script.text;
    addPiece(text, "{--- Copy below this line, this is start of script , Times listed are "
                   "VTtime ---}\r\nPoint := H + (Gap);\r\n");
    int event = 0;
    bool dayBack = false;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const std::string_view entry = taken[i];
        switch (i % 4) {
        case 0: {
            ++event;
            const EventTime time = timeOf(entry);
            int hour = time.hour - chartHourOffset;
            if (hour < 0) {
                hour += 24;
                dayBack = true;
            }
            const std::string n = std::to_string(event);
            addPiece(text, "Hour" + n + " := " + std::to_string(hour) + ";\r\nMin" + n +
                               " := " + time.minutes + ";");
            break;
        }
        case 1: {
            const long long slash = PositionOf('/', entry);
            std::string month = HeadOf(entry, slash - 1);
            std::string day = DayPartOf(entry);
            if (dayBack) {
                dayBack = false;
                if (decimalOf(day) == 1) {
                    const std::string rest = TailFrom(entry, slash + 1);
                    const std::string year = TailFrom(rest, PositionOf('/', rest) + 1);
                    const CalendarDate before = DayBefore(dateOf(day, month, year));
                    script.movedDate = before;
                    day = std::to_string(before.day);
                    month = std::to_string(before.month);
                } else {
                    day = std::to_string(integerOf(day) - 1);
                }
            }
            const std::string n = std::to_string(event);
            addPiece(text, "Month" + n + " := " + month + ";\r\nDay" + n + " := " + day + ";");
            break;
        }
        case 2:
            // The country code only chose the event; the script does not use it.
            break;
        default: {
            const std::string n = std::to_string(event);
            addPiece(text, "{Description: " + std::string(entry) + "}");
            addPiece(text, "EventCond" + n + " := If(Month() = Month" + n +
                               " and DayOfMonth() = Day" + n + " and Hour() = Hour" + n +
                               " and Minute() = Min" + n + ", Point, null);\r\nEvents" + n +
                               " := EventCond" + n + ";\r\n");
            break;
        }
        }
    }
    addPiece(text, "{--- Stop Copy, this is end of script ---}");
}

} // namespace vantreel

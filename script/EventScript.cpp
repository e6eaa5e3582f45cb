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
    const long long colon = positionOf(':', text);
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

// The minutes of a checked time text: its first two digits.
int minuteOf(const EventTime &time) {
    return (time.minutes[0] - '0') * 10 + (time.minutes[1] - '0');
}

// The whole date of a month/day/year text.
CalendarDate wholeDateOf(std::string_view text) {
    const long long slash = positionOf('/', text);
    const std::string rest = TailFrom(text, slash + 1);
    return dateOf(DayPartOf(text), HeadOf(text, slash - 1),
                  TailFrom(rest, positionOf('/', rest) + 1));
}

void addTimePiece(std::string &text, const std::string &n, int hour, std::string_view minutes) {
    addPiece(text, "Hour" + n + " := " + std::to_string(hour) + ";\r\nMin" + n +
                       " := " + std::string(minutes) + ";");
}

void addDatePiece(std::string &text, const std::string &n, std::string_view month,
                  std::string_view day) {
    addPiece(text, "Month" + n + " := " + std::string(month) + ";\r\nDay" + n +
                       " := " + std::string(day) + ";");
}

// The time and date pieces of an event in a converted chart time.
void addChartMoment(EventScript &script, const std::string &n, const EventTime &time,
                    std::string_view dateText, const ChartTime &chartTime) {
    const CalendarMoment gmt{wholeDateOf(dateText), time.hour, minuteOf(time)};
    const CalendarMoment chart = chartTime.fromGmt(gmt);
    addTimePiece(script.text, n, chart.hour, std::to_string(chart.minute));
    if (chart.date == gmt.date) {
        const long long slash = positionOf('/', dateText);
        addDatePiece(script.text, n, HeadOf(dateText, slash - 1), DayPartOf(dateText));
        return;
    }
    script.movedDate = chart.date;
    addDatePiece(script.text, n, std::to_string(chart.date.month), std::to_string(chart.date.day));
}

} // namespace

CalendarDate dayBefore(CalendarDate date) {
    if (date.day > 1)
        return {date.year, date.month, date.day - 1};
    if (date.month > 1)
        return {date.year, date.month - 1, daysInMonth(date.year, date.month - 1)};
    return {date.year - 1, 12, 31};
}

void appendEventScript(EventScript &script, const std::vector<std::string> &taken,
                       const ChartTime &chartTime) {
    std::string &text = script.text;
    const bool converted = bool(chartTime.fromGmt);
    addPiece(text, "{--- Copy below this line, this is start of script , Times listed are "
                   "VTtime ---}");
    if (converted)
        addPiece(text, "{Times are chart time: " + chartTime.zoneName + "}");
    addPiece(text, "Point := H + (Gap);\r\n");
    int event = 0;
    bool dayBack = false;
    EventTime time;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const std::string_view entry = taken[i];
        if (i % 4 == 0)
            ++event;
        const std::string n = std::to_string(event);
        switch (i % 4) {
        case 0: {
            time = timeOf(entry);
            if (converted)
                break; // written with the date, which the conversion needs
            int hour = time.hour - chartHourOffset;
            if (hour < 0) {
                hour += 24;
                dayBack = true;
            }
            addTimePiece(text, n, hour, time.minutes);
            break;
        }
        case 1: {
            if (converted) {
                addChartMoment(script, n, time, entry, chartTime);
                break;
            }
            const long long slash = positionOf('/', entry);
            std::string month = HeadOf(entry, slash - 1);
            std::string day = DayPartOf(entry);
            if (dayBack) {
                dayBack = false;
                if (decimalOf(day) == 1) {
                    const CalendarDate before = dayBefore(wholeDateOf(entry));
                    script.movedDate = before;
                    day = std::to_string(before.day);
                    month = std::to_string(before.month);
                } else {
                    day = std::to_string(integerOf(day) - 1);
                }
            }
            addDatePiece(text, n, month, day);
            break;
        }
        case 2:
            // The country code only chose the event; the script does not use it.
            break;
        default:
            addPiece(text, "{Description: " + std::string(entry) + "}");
            addPiece(text, "EventCond" + n + " := If(Month() = Month" + n +
                               " and DayOfMonth() = Day" + n + " and Hour() = Hour" + n +
                               " and Minute() = Min" + n + ", Point, null);\r\nEvents" + n +
                               " := EventCond" + n + ";\r\n");
            break;
        }
    }
    // A converted time waits for its date; a list that ends before it has none.
    if (converted && taken.size() % 4 == 1)
        throw EConvertError("'..' is not a valid date");
    addPiece(text, "{--- Stop Copy, this is end of script ---}");
}

} // namespace vantreel

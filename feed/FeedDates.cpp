/*
 * Turns the date text of a feed into a moment in UTC, to the second. feedDateOf picks one of two
 * readers by the shape of the text, and the reader moves a Cursor through it from left to right,
 * handing it by reference to clockTime and offset for the parts both formats share. A part that
 * does not fit ends the reading with an empty result. The date is checked against the calendar,
 * the whole text must be used up, and the zone's offset is subtracted last.
 */
#include "feed/FeedDates.h"

#include "common/Ascii.h"
#include "common/Text.h"

#include <array>

namespace vantreel {

namespace {

using namespace std::chrono;

// A reading position over the date text.
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest(text) {}

    [[nodiscard]] bool atEnd() const { return rest.empty(); }
    // The zero byte at the end is neither a digit nor a sign, so callers can compare the result
    // without asking atEnd first.
    [[nodiscard]] char peek() const { return rest.empty() ? '\0' : rest.front(); }

    bool skip(char c) {
        if (rest.empty() || rest.front() != c)
            return false;
        rest.remove_prefix(1);
        return true;
    }
    // At least one blank.
    bool skipBlanks() {
        const std::size_t before = rest.size();
        while (!rest.empty() && isBlankByte(rest.front()))
            rest.remove_prefix(1);
        return rest.size() < before;
    }
    // Exactly `count` digits, or from `count` to `most` of them.
    std::optional<int> number(std::size_t count, std::size_t most = 0) {
        // With most left out the count is exact. Reading is greedy up to most and takes nothing on
        // failure; the callers ask for four digits at the most, which keeps value far from
        // overflow.
        most = std::max(count, most);
        std::size_t digits = 0;
        int value = 0;
        while (digits < rest.size() && digits < most && rest[digits] >= '0' && rest[digits] <= '9')
            value = value * 10 + (rest[digits++] - '0');
        if (digits < count)
            return std::nullopt;
        rest.remove_prefix(digits);
        return value;
    }
    // Any number of digits, at least one.
    bool skipDigits() {
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        rest.remove_prefix(digits);
        return digits > 0;
    }
    // The run of ASCII letters from here.
    std::string_view letters() {
        std::size_t size = 0;
        while (size < rest.size() && ((rest[size] >= 'a' && rest[size] <= 'z') ||
                                      (rest[size] >= 'A' && rest[size] <= 'Z')))
            ++size;
        const std::string_view word = rest.substr(0, size);
        rest.remove_prefix(size);
        return word;
    }

private:
    std::string_view rest;
};

std::optional<sys_days> dayOf(int year, int month, int day) {
    const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    // Refuses days such as 30 February, which the digit counts alone let through.
    if (!date.ok())
        return std::nullopt;
    return sys_days(date);
}

std::optional<seconds> timeOfDay(int hour, int minute, int second) {
    // A leap second is read as the last second of its minute.
    if (hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return hours(hour) + minutes(minute) + seconds(std::min(second, 59));
}

// "hh:mm", with ":ss" when it follows and, where allowed, a fraction of the second after
// it (which a moment to the second leaves out); nothing when that is no time of day.
std::optional<seconds> clockTime(Cursor &cursor, bool fraction) {
    const auto hour = cursor.number(2);
    const bool colon = cursor.skip(':');
    const auto minute = cursor.number(2);
    // The three reads are checked together: a failed one leaves the cursor where it was, and the
    // result is empty whatever the later ones found.
    if (!hour || !colon || !minute)
        return std::nullopt;
    int second = 0;
    if (cursor.skip(':')) {
        const auto read = cursor.number(2);
        if (!read)
            return std::nullopt;
        second = *read;
        // The fraction's digits are passed over, not rounded, so "30.9" stays 30, but a separator
        // with no digit after it is an error. When fraction is false the separator stays unread
        // and the caller's next step fails on it.
        if (fraction && (cursor.skip('.') || cursor.skip(',')) && !cursor.skipDigits())
            return std::nullopt;
    }
    return timeOfDay(*hour, *minute, second);
}

// A numeric offset after its sign: hh:mm when colon, else hhmm (or hh:mm too).
std::optional<minutes> offset(Cursor &cursor) {
    const int sign = cursor.skip('-') ? -1 : (cursor.skip('+') ? 1 : 0);
    if (sign == 0)
        return std::nullopt;
    const auto hour = cursor.number(2);
    cursor.skip(':');
    const auto minute = cursor.number(2);
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    // The sign covers hours and minutes together: "-03:30" is -210 minutes, not -180 + 30.
    return sign * (hours(*hour) + minutes(*minute));
}

std::optional<minutes> namedZone(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 12> zones{{
        {"UT", 0},
        {"UTC", 0},
        {"GMT", 0},
        {"Z", 0},
        {"EST", -5},
        {"EDT", -4},
        {"CST", -6},
        {"CDT", -5},
        {"MST", -7},
        {"MDT", -6},
        {"PST", -8},
        {"PDT", -7},
    }};
    // The table counts hours east of UTC, the same sense as offset. An empty name, from text that
    // has no letters here, matches no zone.
    for (const auto &[zone, hoursEast] : zones)
        if (equalsIgnoringCase(name, zone))
            return hours(hoursEast);
    return std::nullopt;
}

std::optional<sys_seconds> rfc822(std::string_view text) {
    static constexpr std::array<std::string_view, 12> months{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    Cursor cursor(text);
    // Empty text comes in here too, since peek gives a zero byte, and fails for want of a name.
    if (cursor.peek() < '0' || cursor.peek() > '9') {
        // The day's name, which the date decides anyway.
        if (cursor.letters().size() < 3 || !cursor.skip(','))
            return std::nullopt;
        cursor.skipBlanks();
    }
    const auto day = cursor.number(1, 2);
    if (!day || !cursor.skipBlanks())
        return std::nullopt;
    const std::string_view monthName = cursor.letters();
    int month = 0;
    for (std::size_t index = 0; index < months.size(); ++index)
        if (equalsIgnoringCase(monthName, months[index]))
            month = int(index) + 1;
    // An unknown month name has left month at 0.
    if (month == 0 || !cursor.skipBlanks())
        return std::nullopt;
    auto year = cursor.number(2, 4);
    if (!year || !cursor.skipBlanks())
        return std::nullopt;
    // The value is tested, not the number of digits, so "06" and "0006" both become 2006, while
    // "75" becomes 1975.
    if (*year < 100)
        *year += *year < 50 ? 2000 : 1900;
    const auto time = clockTime(cursor, false);
    // A blank is required before the zone, so "10:00:00+0100" is refused in this format.
    if (!time || !cursor.skipBlanks())
        return std::nullopt;
    std::optional<minutes> zone;
    if (cursor.peek() == '+' || cursor.peek() == '-')
        zone = offset(cursor);
    else
        zone = namedZone(cursor.letters());
    // Blanks may follow the zone, but anything else, such as a comment in parentheses, fails the
    // atEnd check below.
    cursor.skipBlanks();
    const auto date = dayOf(*year, month, *day);
    if (!zone || !cursor.atEnd() || !date)
        return std::nullopt;
    // Local time less its offset east is UTC: 10:00 at +0100 gives 09:00, and 10:00 EST, at -5
    // hours, gives 15:00. The result can fall on the day before or after.
    return *date + *time - *zone;
}

std::optional<sys_seconds> iso8601(std::string_view text) {
    Cursor cursor(text);
    const auto year = cursor.number(4);
    if (!year || !cursor.skip('-'))
        return std::nullopt;
    const auto month = cursor.number(2);
    if (!month || !cursor.skip('-'))
        return std::nullopt;
    const auto day = cursor.number(2);
    // A date that stops after the day fails here, as it has no time to place it.
    if (!day || !(cursor.skip('T') || cursor.skip('t') || cursor.skip(' ')))
        return std::nullopt;
    const auto time = clockTime(cursor, true);
    if (!time)
        return std::nullopt;
    std::optional<minutes> zone;
    // Z must be tried first, because offset accepts nothing but a sign at this point.
    if (cursor.skip('Z') || cursor.skip('z'))
        zone = minutes(0);
    else
        zone = offset(cursor);
    const auto date = dayOf(*year, *month, *day);
    if (!zone || !cursor.atEnd() || !date)
        return std::nullopt;
    return *date + *time - *zone;
}

} // namespace

std::optional<sys_seconds> feedDateOf(std::string_view text) {
    text = trimmed(text);
    // A hyphen after four characters marks a year first, as in "2027-01-02"; "Thu, 12 Jan" has a
    // blank there. The size is tested first so that index 4 exists.
    if (text.size() > 4 && text[4] == '-')
        return iso8601(text);
    return rfc822(text);
}

} // namespace vantreel

/*
 * Turns a date text from a feed or an HTTP header into seconds in GMT, or into nothing as soon as
 * one part does not fit. Feed dates are read in a fixed order by a cursor that moves over the
 * text, in one of two layouts chosen by the fifth byte. HTTP dates are first cut into words, and
 * each word then fills the first free slot it fits. Both ways share the time-of-day reader and the
 * calendar check, and no state outlives a call.
 */
#include "common/InternetDates.h"

#include "common/Ascii.h"
#include "common/Text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vantreel {

namespace {

using namespace std::chrono;

// A reading position over the date text.
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest(text) {}

    [[nodiscard]] bool atEnd() const { return rest.empty(); }
    [[nodiscard]] char peek() const { return rest.empty() ? '\0' : rest.front(); }

    // Moves on only when the byte matches, so that callers can try alternatives in a row, as with
    // 'T', 't' and a blank.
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
        // With most left at 0 this makes number(2) read exactly two digits. A further digit stays
        // unread for the caller's next step to trip over: "123:00" gives 12, and then '3' is not
        // the colon expected.
        most = std::max(count, most);
        std::size_t digits = 0;
        int value = 0;
        while (digits < rest.size() && digits < most && rest[digits] >= '0' && rest[digits] <= '9')
            value = value * 10 + (rest[digits++] - '0');
        // A failed read leaves the position where it was.
        if (digits < count)
            return std::nullopt;
        rest.remove_prefix(digits);
        return value;
    }
    // Any number of digits, at least one.
    bool skipDigits() {
        // No value is built here, so a fraction of any length cannot overflow.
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
    // The part not yet read. It is a view, so the text must outlive the cursor and the words that
    // letters() returns.
    std::string_view rest;
};

std::optional<sys_days> dayOf(int year, int month, int day) {
    const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    // Catches what the digit counts let through, such as day 0, month 13 or 30 February.
    if (!date.ok())
        return std::nullopt;
    return sys_days(date);
}

// The names of the months as dates write them: 1 to 12, 0 for any other word.
int monthOfName(std::string_view name) {
    // The whole word has to match, so "January" gives 0.
    static constexpr std::array<std::string_view, 12> months{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::size_t index = 0; index < months.size(); ++index)
        if (equalsIgnoringCase(name, months[index]))
            return int(index) + 1;
    return 0;
}

// A time of day as written; the second may be a leap second (60).
struct Clock {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "hh:mm", with ":ss" when it follows (or must follow) and, where allowed, a fraction of the
// second after it (which a moment to the second leaves out); nothing when that is no time of
// day.
std::optional<Clock> clockTime(Cursor &cursor, bool secondsNeeded, bool fraction) {
    const auto hour = cursor.number(2);
    const bool colon = cursor.skip(':');
    const auto minute = cursor.number(2);
    if (!hour || !colon || !minute)
        return std::nullopt;
    Clock clock{*hour, *minute, 0};
    // A colon after the minute commits the text to a second: "10:00:" is refused even where
    // seconds are optional.
    if (cursor.skip(':')) {
        const auto read = cursor.number(2);
        if (!read)
            return std::nullopt;
        clock.second = *read;
        // A separator must have digits after it. Where no fraction is allowed it stays unread, and
        // the caller's check of what follows refuses it.
        if (fraction && (cursor.skip('.') || cursor.skip(',')) && !cursor.skipDigits())
            return std::nullopt;
    } else if (secondsNeeded)
        return std::nullopt;
    if (clock.hour > 23 || clock.minute > 59 || clock.second > 60)
        return std::nullopt;
    return clock;
}

// A leap second is read as the last second of its minute.
seconds sinceMidnight(const Clock &clock) {
    return hours(clock.hour) + minutes(clock.minute) + seconds(std::min(clock.second, 59));
}

// A numeric offset after its sign: hh:mm when colon, else hhmm (or hh:mm too).
std::optional<minutes> offset(Cursor &cursor) {
    // The sign is kept as a factor because it applies to hours and minutes alike: "-0530" is -330
    // minutes, not -5 hours plus 30 minutes.
    const int sign = cursor.skip('-') ? -1 : (cursor.skip('+') ? 1 : 0);
    if (sign == 0)
        return std::nullopt;
    const auto hour = cursor.number(2);
    cursor.skip(':');
    const auto minute = cursor.number(2);
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    return sign * (hours(*hour) + minutes(*minute));
}

// Hours east of GMT, so the American zones are negative. An empty word matches none, which is how
// a date without a zone fails.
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
    for (const auto &[zone, hoursEast] : zones)
        if (equalsIgnoringCase(name, zone))
            return hours(hoursEast);
    return std::nullopt;
}

std::optional<sys_seconds> rfc822(std::string_view text) {
    Cursor cursor(text);
    if (cursor.peek() < '0' || cursor.peek() > '9') {
        // The day's name, which the date decides anyway.
        if (cursor.letters().size() < 3 || !cursor.skip(','))
            return std::nullopt;
        cursor.skipBlanks();
    }
    const auto day = cursor.number(1, 2);
    if (!day || !cursor.skipBlanks())
        return std::nullopt;
    const int month = monthOfName(cursor.letters());
    if (month == 0 || !cursor.skipBlanks())
        return std::nullopt;
    // A fifth digit would stay unread and fail the blank required next.
    auto year = cursor.number(2, 4);
    if (!year || !cursor.skipBlanks())
        return std::nullopt;
    if (*year < 100)
        *year += *year < 50 ? 2000 : 1900;
    const auto time = clockTime(cursor, false, false);
    if (!time || !cursor.skipBlanks())
        return std::nullopt;
    std::optional<minutes> zone;
    if (cursor.peek() == '+' || cursor.peek() == '-')
        zone = offset(cursor);
    else
        zone = namedZone(cursor.letters());
    cursor.skipBlanks();
    const auto date = dayOf(*year, month, *day);
    if (!zone || !cursor.atEnd() || !date)
        return std::nullopt;
    // The offset is subtracted to get back to GMT: 10:00 at +0100 is 09:00, and 10:00 EST is
    // 15:00.
    return *date + sinceMidnight(*time) - *zone;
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
    // A date alone ends here, as one of these separators has to follow the day.
    if (!day || !(cursor.skip('T') || cursor.skip('t') || cursor.skip(' ')))
        return std::nullopt;
    const auto time = clockTime(cursor, false, true);
    if (!time)
        return std::nullopt;
    std::optional<minutes> zone;
    if (cursor.skip('Z') || cursor.skip('z'))
        zone = minutes(0);
    else
        zone = offset(cursor);
    const auto date = dayOf(*year, *month, *day);
    if (!zone || !cursor.atEnd() || !date)
        return std::nullopt;
    // The result may fall on another day: 2027-01-02T00:30+01:00 is 23:30 on 1 January.
    return *date + sinceMidnight(*time) - *zone;
}

// Only the first three letters count, so "Sun" and "Sunday" both pass.
bool isDayName(std::string_view name) {
    static constexpr std::array<std::string_view, 7> days{"Mon", "Tue", "Wed", "Thu",
                                                          "Fri", "Sat", "Sun"};
    return std::ranges::any_of(days, [name](std::string_view day) {
        return startsWithIgnoringCase(name, day) && name.size() >= 3;
    });
}

// The value of a word that is nothing but one to four digits.
std::optional<int> digitsOf(std::string_view word) {
    Cursor cursor(word);
    const auto value = cursor.number(1, 4);
    if (!value || !cursor.atEnd())
        return std::nullopt;
    return value;
}

// An HTTP date's time of day: hh:mm:ss and nothing else in the word.
std::optional<seconds> httpTimeOf(std::string_view word) {
    Cursor cursor(word);
    const std::optional<Clock> clock = clockTime(cursor, true, false);
    if (!clock || !cursor.atEnd())
        return std::nullopt;
    // Second 60 is added as it stands, unlike in sinceMidnight, so 23:59:60 becomes the start of
    // the next day.
    return hours(clock->hour) + minutes(clock->minute) + seconds(clock->second);
}

} // namespace

std::optional<sys_seconds> feedDateOf(std::string_view text) {
    text = trimmed(text);
    // An ISO date has its first hyphen right after the four-digit year. The size test keeps the
    // index within the text.
    if (text.size() > 4 && text[4] == '-')
        return iso8601(text);
    return rfc822(text);
}

std::optional<sys_seconds> httpDateOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::string_view rest = trimmed(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of(" ,-");
        // Neighbouring separators, as in ", ", would otherwise give empty words, which the loop
        // below refuses.
        if (end != 0)
            words.push_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    std::optional<seconds> timeOfDay;
    int month = 0;
    std::optional<int> day;
    std::optional<int> year;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // The order of the tests matters. In "06-Nov-94" the first short number becomes the day
        // and the second, with the day taken, the year. A repeated part finds its slot full and
        // falls through to the refusal at the end.
        if (const int m = monthOfName(word); m != 0 && month == 0)
            month = m;
        else if (const auto t = httpTimeOf(word); t && !timeOfDay)
            timeOfDay = t;
        else if (const auto d = word.size() <= 2 ? digitsOf(word) : std::nullopt; d && !day)
            day = d;
        else if (const auto y =
                     word.size() == 4 || word.size() == 2 ? digitsOf(word) : std::nullopt;
                 y && !year) {
            year = y;
            // RFC 850's two-digit year: the one of the nearest century that is not far ahead.
            if (word.size() == 2)
                *year += *year < 70 ? 2000 : 1900;
        } else if (i == 0 && isDayName(word))
            continue;
        else if (i + 1 == words.size() && (word == "GMT" || word == "UTC"))
            continue;
        else
            return std::nullopt;
    }
    if (!timeOfDay || month == 0 || !day || !year)
        return std::nullopt;
    const auto date = dayOf(*year, month, *day);
    if (!date)
        return std::nullopt;
    return *date + *timeOfDay;
}

} // namespace vantreel

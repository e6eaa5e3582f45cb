/*
 * Reads a weekly export into list rows and a parallel list of impacts. readWeeklyCalendar parses
 * the document, checks its root element and then walks the events in document order, passing each
 * field through a small converter for time, date, country or impact. The converters do not depend
 * on each other or on any state. An event whose date cannot be converted is only counted, and
 * weeklyStatusText words that count.
 */
#include "calendar/WeeklyCalendar.h"

#include "calendar/CalendarEvent.h"
#include "common/Ascii.h"
#include "common/Errors.h"
#include "common/Text.h"
#include "xml/ECXMLParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <utility>

namespace vantreel {

namespace {

// Empty text is not a number. The cast is needed because isdigit is undefined for negative char
// values, which bytes above 127 can be.
bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// The value of a run of at most two digits; -1 for anything else.
int twoDigitValue(std::string_view text) {
    if (text.size() > 2 || !isDigits(text))
        return -1;
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// Right for 0 to 99 only; a larger value would give a character that is no digit.
std::string twoDigits(int value) {
    return {char('0' + value / 10), char('0' + value % 10)};
}

// The trimmed text of the first child of that name; empty when there is none.
std::string valueOf(const TXMLItem &event, std::string_view name) {
    const int at = event.IndexOfName(name, 0);
    return at < 0 ? std::string() : std::string(trimmed(event.Children(at).Text()));
}

// Tells a document without any root name from one with a foreign root, so that the message can
// name what was found.
void checkIsWeeklyExport(const TXMLItem &root) {
    if (equalsIgnoringCase(root.Name(), "weeklyevents"))
        return;
    if (isBlank(root.Name()))
        throw Error(UserText{
            VANTREEL_TEXT("Not a weekly calendar export: the document has no root element."), {}});
    throw Error(UserText{
        VANTREEL_TEXT("Not a weekly calendar export: the document's root element is <%1>."),
        {std::string(root.Name())}});
}

// Rows and impacts are pushed in pairs, the header included, so that one index fits both lists.
WeeklyCalendar weeklyCalendarOf(const TXMLItem &root) {
    checkIsWeeklyExport(root);
    WeeklyCalendar calendar;
    calendar.rows.push_back(weeklyHeaderRow());
    calendar.impacts.push_back(EventImpact::None);
    // The search resumes behind the event just handled; a negative index ends it.
    for (int i = root.IndexOfName("event", 0); i >= 0; i = root.IndexOfName("event", i + 1)) {
        const TXMLItem &event = root.Children(i);
        // "All Day", "Tentative" and an empty time keep their text: they are listed too.
        std::string written = valueOf(event, "time");
        // clockTimeOf is done reading the text before value_or may move it, and the move happens
        // only when there is no clock time.
        std::string time = clockTimeOf(written).value_or(std::move(written));
        std::optional<std::string> date = calendarDateOf(valueOf(event, "date"));
        // Left out before either list grows, which keeps rows and impacts in step.
        if (!date) {
            ++calendar.undatedEvents;
            continue;
        }
        // Sub-items 0 and 1 must stay the date and the country code: the selection by day and pair
        // compares these two.
        calendar.rows.push_back(ListRow{std::move(time),
                                        {std::move(*date), countryCodeOf(valueOf(event, "country")),
                                         valueOf(event, "title"), valueOf(event, "forecast"),
                                         valueOf(event, "previous")}});
        calendar.impacts.push_back(impactOf(valueOf(event, "impact")));
    }
    return calendar;
}

} // namespace

ListRow weeklyHeaderRow() {
    return ListRow{"Time", {"Date", "Pair", "Description", "Forecast", "Previous"}};
}

std::optional<std::string> clockTimeOf(std::string_view time) {
    const std::string_view text = trimmed(time);
    const std::size_t colon = text.find(':');
    // Two characters must follow the colon; this also keeps the substr at colon + 3 within the
    // text.
    if (colon == std::string_view::npos || text.size() < colon + 3)
        return std::nullopt;
    const int hours = twoDigitValue(trimmed(text.substr(0, colon)));
    // Minutes need both digits: "1:5pm" cuts out "5p", which gives -1 and so no time.
    const int minutes = twoDigitValue(text.substr(colon + 1, 2));
    const std::string_view half = trimmed(text.substr(colon + 3));
    const bool am = equalsIgnoringCase(half, "am");
    const bool pm = equalsIgnoringCase(half, "pm");
    if (hours < 1 || hours > 12 || minutes < 0 || minutes > 59 || !(am || pm))
        return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon's 12 is added: 12am gives 0, 12pm gives
    // 12, 1pm gives 13.
    return twoDigits(hours % 12 + (pm ? 12 : 0)) + ":" + twoDigits(minutes);
}

std::optional<std::string> calendarDateOf(std::string_view date) {
    const std::string_view text = trimmed(date);
    const std::size_t first = text.find('-');
    // Without the test, npos + 1 would wrap to 0 and the search would start over from the front.
    const std::size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view month = text.substr(0, first);
    const std::string_view day = text.substr(first + 1, second - first - 1);
    const std::string_view year = text.substr(second + 1);
    const int monthValue = twoDigitValue(month);
    const int dayValue = twoDigitValue(day);
    // The day has no upper limit here, as that depends on the month; ok() below settles it. Four
    // checked digits also mean that stoi cannot fail.
    if (monthValue < 1 || monthValue > 12 || dayValue < 1 || year.size() != 4 || !isDigits(year))
        return std::nullopt;
    const CalendarDate calendarDate{std::stoi(std::string(year)), monthValue, dayValue};
    if (calendarDate.year < 1 || !calendarDate.yearMonthDay().ok())
        return std::nullopt;
    // The numbers drop their leading zeros, while the year keeps its text: "03-07-0999" becomes
    // "3/7/0999".
    return std::to_string(monthValue) + "/" + std::to_string(dayValue) + "/" + std::string(year);
}

// The comparison is exact, letter case included: "usd" is not translated and comes back as "usd",
// just as "All" comes back as "All".
std::string countryCodeOf(std::string_view currency) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> codes{{
        {"USD", "US"},
        {"EUR", "EU"},
        {"GBP", "UK"},
        {"JPY", "JPN"},
        {"CHF", "CH"},
    }};
    const std::string_view text = trimmed(currency);
    for (const auto &[written, code] : codes)
        if (text == written)
            return std::string(code);
    return std::string(text);
}

EventImpact impactOf(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, EventImpact>, 4> impacts{{
        {"High", EventImpact::High},
        {"Medium", EventImpact::Medium},
        {"Low", EventImpact::Low},
        {"Holiday", EventImpact::Holiday},
    }};
    const std::string_view text = trimmed(word);
    for (const auto &[written, impact] : impacts)
        if (equalsIgnoringCase(text, written))
            return impact;
    return EventImpact::None;
}

// The conversion to UTF-8 is switched on before loading. The rows hold their own strings, so the
// result outlives the parser.
WeeklyCalendar readWeeklyCalendar(std::string_view document) {
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    // The whole document in one buffer: the export's lines may be of any length.
    std::istringstream stream{std::string(document)};
    parser.RootItem().LoadFromLargeStream(stream);
    return weeklyCalendarOf(parser.RootItem());
}

UserText weeklyStatusText(std::size_t undatedEvents) {
    // One whole sentence for none, one and more, so that a catalogue words each
    // as its language needs.
    if (undatedEvents == 0)
        return {VANTREEL_TEXT("* Times are listed GMT."), {}};
    if (undatedEvents == 1)
        return {
            VANTREEL_TEXT("* Times are listed GMT. 1 event without a valid date is not listed."),
            {}};
    return {VANTREEL_TEXT("* Times are listed GMT. %1 events without a valid date are not listed."),
            {std::to_string(undatedEvents)}};
}

} // namespace vantreel

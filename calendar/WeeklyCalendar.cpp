#include "calendar/WeeklyCalendar.h"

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

std::string withoutLeadingZeros(std::string_view digits) {
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    return std::string(digits.substr(first));
}

std::string twoDigits(int value) {
    return {char('0' + value / 10), char('0' + value % 10)};
}

// The trimmed text of the first child of that name; empty when there is none.
std::string valueOf(const TXMLItem &event, std::string_view name) {
    const int at = event.IndexOfName(name, 0);
    return at < 0 ? std::string() : std::string(trimmed(event.Children(at).Text()));
}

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

WeeklyCalendar weeklyCalendarOf(const TXMLItem &root) {
    checkIsWeeklyExport(root);
    WeeklyCalendar calendar;
    calendar.rows.push_back(weeklyHeaderRow());
    calendar.impacts.push_back(EventImpact::None);
    for (int i = root.IndexOfName("event", 0); i >= 0; i = root.IndexOfName("event", i + 1)) {
        const TXMLItem &event = root.Children(i);
        std::optional<std::string> time = clockTimeOf(valueOf(event, "time"));
        if (!time) {
            ++calendar.untimedEvents;
            continue;
        }
        calendar.rows.push_back(ListRow{
            std::move(*time),
            {calendarDateOf(valueOf(event, "date")), countryCodeOf(valueOf(event, "country")),
             valueOf(event, "title"), valueOf(event, "forecast"), valueOf(event, "previous")}});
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
    if (colon == std::string_view::npos || text.size() < colon + 3)
        return std::nullopt;
    const int hours = twoDigitValue(trimmed(text.substr(0, colon)));
    const int minutes = twoDigitValue(text.substr(colon + 1, 2));
    const std::string_view half = trimmed(text.substr(colon + 3));
    const bool am = equalsIgnoringCase(half, "am");
    const bool pm = equalsIgnoringCase(half, "pm");
    if (hours < 1 || hours > 12 || minutes < 0 || minutes > 59 || !(am || pm))
        return std::nullopt;
    return twoDigits(hours % 12 + (pm ? 12 : 0)) + ":" + twoDigits(minutes);
}

std::string calendarDateOf(std::string_view date) {
    const std::string_view text = trimmed(date);
    const std::size_t first = text.find('-');
    const std::size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos)
        return std::string(text);
    const std::string_view month = text.substr(0, first);
    const std::string_view day = text.substr(first + 1, second - first - 1);
    const std::string_view year = text.substr(second + 1);
    if (!isDigits(month) || !isDigits(day) || !isDigits(year))
        return std::string(text);
    return withoutLeadingZeros(month) + "/" + withoutLeadingZeros(day) + "/" + std::string(year);
}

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

WeeklyCalendar readWeeklyCalendar(std::string_view document) {
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    // The whole document in one buffer: the export's lines may be of any length.
    std::istringstream stream{std::string(document)};
    parser.RootItem().LoadFromLargeStream(stream);
    return weeklyCalendarOf(parser.RootItem());
}

UserText weeklyStatusText(std::size_t untimedEvents) {
    if (untimedEvents == 0)
        return {VANTREEL_TEXT("* Times are listed GMT."), {}};
    if (untimedEvents == 1)
        return {VANTREEL_TEXT("* Times are listed GMT. 1 event without a time is not listed."), {}};
    return {VANTREEL_TEXT("* Times are listed GMT. %1 events without a time are not listed."),
            {std::to_string(untimedEvents)}};
}

} // namespace vantreel

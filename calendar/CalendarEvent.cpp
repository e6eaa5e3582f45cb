#include "calendar/CalendarEvent.h"

#include "calendar/EventSelection.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace vantreel {

namespace {

// A decimal integer with an optional sign and nothing else around it.
std::optional<int> decimalOf(std::string_view text) {
    // from_chars accepts a minus but no plus, so the plus is removed first. "+7" gives 7, while
    // "+-7" is refused here, as the rest would read as -7.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12a" stops at the letter and fails, as do an empty
    // text and a value too large for int.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

EConvertError notAnInteger(std::string_view text) {
    return EConvertError(
        UserText{VANTREEL_TEXT("'%1' is not a valid integer value"), {std::string(text)}});
}

bool isDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool beginsWithMinutes(std::string_view text) {
    return text.size() >= 2 && text[0] >= '0' && text[0] <= '5' && text[1] >= '0' && text[1] <= '9';
}

std::optional<CalendarDate> dateOf(std::string_view day, std::string_view month,
                                   std::string_view year) {
    const std::optional<int> d = decimalOf(day);
    const std::optional<int> m = decimalOf(month);
    const std::optional<int> y = decimalOf(year);
    // The rough ranges come first so that only small positive numbers reach the unsigned chrono
    // types; ok() then refuses days such as 31 April.
    if (!d || !m || !y || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1 || *d > 31)
        return std::nullopt;
    const CalendarDate date{*y, *m, *d};
    return date.yearMonthDay().ok() ? std::optional(date) : std::nullopt;
}

} // namespace

EventTime::EventTime(std::string text) : written(std::move(text)) {
    const long long colon = positionOf(':', written);
    const EConvertError invalid("'" + written + "' is not a valid time");
    if (colon == 0) {
        fault = invalid;
        return;
    }
    const std::string hourText = HeadOf(written, colon - 1);
    const std::optional<int> hour = decimalOf(hourText);
    if (!hour) {
        fault = notAnInteger(hourText);
        return;
    }
    hourValue = *hour;
    minutesText = TailFrom(written, colon + 1);
    // "9:05 AM" gives hour 9 and minutes "05 AM"; "25:10" has a readable hour but is out of range,
    // so it gets the error with the whole text.
    if (hourValue < 0 || hourValue > 24 || !beginsWithMinutes(minutesText))
        fault = invalid;
}

void EventTime::throwIfInvalid() const {
    if (fault)
        throw *fault;
}

int EventTime::hour() const {
    throwIfInvalid();
    return hourValue;
}

std::string EventTime::minutes() const {
    throwIfInvalid();
    return minutesText.substr(0, 2);
}

int EventTime::minute() const {
    // The check must come first: it guarantees the two digits indexed below.
    throwIfInvalid();
    return (minutesText[0] - '0') * 10 + (minutesText[1] - '0');
}

EventDate::EventDate(std::string text) : written(std::move(text)) {
    const long long slash = positionOf('/', written);
    monthText = HeadOf(written, slash - 1);
    dayText = DayPartOf(written);
    // Without a second '/' the year is all after the first one.
    const std::string rest = TailFrom(written, slash + 1);
    yearText = TailFrom(rest, positionOf('/', rest) + 1);
    date = dateOf(dayText, monthText, yearText);
}

CalendarDate EventDate::calendarDate() const {
    if (!date)
        throw EConvertError(UserText{VANTREEL_TEXT("'%1' is not a valid date"),
                                     {dayText + "." + monthText + "." + yearText}});
    return *date;
}

CalendarDate EventDate::writableDate() const {
    // An empty part is no number to name; the whole date's error tells more.
    for (const std::string *part : {&monthText, &dayText})
        if (!part->empty() && !isDigits(*part))
            throw notAnInteger(*part);
    return calendarDate();
}

CalendarEvent calendarEventOf(std::span<const std::string> texts) {
    const auto text = [texts](std::size_t index) {
        return index < texts.size() ? texts[index] : std::string();
    };
    return {EventTime(text(0)),
            EventDate(text(1)),
            text(2),
            text(3),
            text(4),
            text(5),
            std::min(texts.size(), std::size_t(6))};
}

std::vector<CalendarEvent> eventsOf(const std::vector<std::string> &texts,
                                    std::size_t textsPerEvent) {
    std::vector<CalendarEvent> events;
    const std::span<const std::string> all(texts);
    // textsPerEvent must not be 0, or the loop would never advance. Fourteen texts taken by six
    // give groups of 6, 6 and 2.
    for (std::size_t at = 0; at < all.size(); at += textsPerEvent)
        events.push_back(
            calendarEventOf(all.subspan(at, std::min(textsPerEvent, all.size() - at))));
    return events;
}

} // namespace vantreel

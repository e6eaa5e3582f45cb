/*
 * Turns imported events into the plain records that the iCalendar writer prints. An event is first
 * given a day; the day gives its week, and the week, with currency and title, gives the UID.
 * calendarEntriesOf walks the events in the order given and counts repeated UIDs, so that order
 * decides which event gets which number.
 */
#include "calendar/ICalendarEntries.h"

#include <cstdint>
#include <cstdio>
#include <map>

namespace vantreel {

namespace {

using namespace std::chrono;

// The instant wins over the event's own day and is cut to its UTC day; nothing when the event has
// neither.
std::optional<year_month_day> dayOfEvent(const ImportedEvent &event) {
    if (event.instant)
        return year_month_day(floor<days>(*event.instant));
    return event.day();
}

// The Monday of the event's week, as YYYY-MM-DD.
std::string weekOf(year_month_day day) {
    // Weekday differences run from 0 to 6, so Sunday is the last day of its week: 2027-01-10 goes
    // back six days to 2027-01-04.
    const sys_days monday = sys_days(day) - (weekday(sys_days(day)) - Monday);
    const year_month_day start(monday);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(start.year()), unsigned(start.month()),
                  unsigned(start.day()));
    return text;
}

// FNV-1a: short, stable from run to run and from machine to machine.
std::string hashOf(const std::string &text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

const char *impactName(EventImpact impact) {
    switch (impact) {
    case EventImpact::High:
        return "High";
    case EventImpact::Medium:
        return "Medium";
    case EventImpact::Low:
        return "Low";
    case EventImpact::Holiday:
        return "Holiday";
    case EventImpact::None:
        break;
    }
    return "";
}

std::string summaryOf(const ImportedEvent &event) {
    return event.currency.empty() ? event.title : event.currency + ": " + event.title;
}

std::string descriptionOf(const ImportedEvent &event) {
    std::string text;
    if (event.impact != EventImpact::None)
        text += std::string("Impact: ") + impactName(event.impact) + "\n";
    text += "Forecast: " + (event.forecast.empty() ? std::string("-") : event.forecast) + "\n";
    text += "Previous: " + (event.previous.empty() ? std::string("-") : event.previous);
    return text;
}

} // namespace

std::string eventUidOf(const ImportedEvent &event) {
    const std::optional<year_month_day> day = dayOfEvent(event);
    const std::string week = day ? weekOf(*day) : std::string();
    // The separator keeps currency and title apart in the hash: "AB" with "C" must not hash the
    // same text as "A" with "BC".
    return hashOf(event.currency + '\x1f' + event.title + '\x1f' + week) + "-" + week + "@vantreel";
}

std::vector<CalendarEntry> calendarEntriesOf(const std::vector<const ImportedEvent *> &events,
                                             minutes alarmLead) {
    std::vector<CalendarEntry> entries;
    std::map<std::string, int> seen; // UIDs so far
    for (const ImportedEvent *event : events) {
        const std::optional<year_month_day> day = dayOfEvent(*event);
        if (!day)
            continue;
        CalendarEntry entry;
        entry.uid = eventUidOf(*event);
        // The count is kept under the unnumbered UID, so the second event gets "-2" and the third
        // "-3", put in before the '@'.
        if (const int earlier = seen[entry.uid]++; earlier > 0)
            entry.uid.insert(entry.uid.find('@'), "-" + std::to_string(earlier + 1));
        entry.start = event->instant;
        entry.day = *day;
        entry.summary = summaryOf(*event);
        entry.description = descriptionOf(*event);
        // An alarm counts back from a start time, so an all-day entry gets none, even a High one.
        if (event->impact == EventImpact::High && event->instant)
            entry.alarmLead = alarmLead;
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace vantreel

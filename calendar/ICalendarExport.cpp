#include "calendar/ICalendarExport.h"

#include <cstdint>
#include <libical/ical.h>
#include <map>
#include <memory>

namespace vantreel {

namespace {

using namespace std::chrono;

struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

std::optional<year_month_day> dayOfEvent(const ImportedEvent &event) {
    if (event.instant)
        return year_month_day(floor<days>(*event.instant));
    return event.day();
}

// The Monday of the event's week, as YYYY-MM-DD.
std::string weekOf(year_month_day day) {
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

icaltimetype utcTime(sys_seconds instant) {
    return icaltime_from_timet_with_zone(instant.time_since_epoch().count(), 0,
                                         icaltimezone_get_utc_timezone());
}

icalcomponent *alarmBefore(minutes lead, const std::string &summary) {
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-int(duration_cast<seconds>(lead).count()));
    return icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY),
                               icalproperty_new_trigger(trigger),
                               icalproperty_new_description(summary.c_str()), nullptr);
}

} // namespace

std::string eventUidOf(const ImportedEvent &event) {
    const std::optional<year_month_day> day = dayOfEvent(event);
    const std::string week = day ? weekOf(*day) : std::string();
    return hashOf(event.currency + '\x1f' + event.title + '\x1f' + week) + "-" + week + "@vantreel";
}

std::string iCalendarOf(const std::vector<const ImportedEvent *> &events, minutes alarmLead,
                        sys_seconds stamp) {
    Component calendar(
        icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                            icalproperty_new_prodid("-//Vantreel//Economic calendar//EN"),
                            icalproperty_new_calscale("GREGORIAN"),
                            icalproperty_new_method(ICAL_METHOD_PUBLISH), nullptr));
    std::map<std::string, int> seen; // UIDs so far
    for (const ImportedEvent *event : events) {
        const std::optional<year_month_day> day = dayOfEvent(*event);
        if (!day)
            continue;
        std::string uid = eventUidOf(*event);
        if (const int earlier = seen[uid]++; earlier > 0)
            uid.insert(uid.find('@'), "-" + std::to_string(earlier + 1));
        const std::string summary = summaryOf(*event);
        icalcomponent *entry = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(entry, icalproperty_new_uid(uid.c_str()));
        icalcomponent_add_property(entry, icalproperty_new_dtstamp(utcTime(stamp)));
        if (event->instant) {
            icalcomponent_add_property(entry, icalproperty_new_dtstart(utcTime(*event->instant)));
            icalcomponent_add_property(
                entry, icalproperty_new_duration(icaldurationtype_from_int(15 * 60)));
        } else {
            icaltimetype date = icaltime_null_date();
            date.year = int(day->year());
            date.month = int(unsigned(day->month()));
            date.day = int(unsigned(day->day()));
            icalcomponent_add_property(entry, icalproperty_new_dtstart(date));
            icaldurationtype oneDay = icaldurationtype_null_duration();
            oneDay.days = 1;
            icalcomponent_add_property(entry, icalproperty_new_duration(oneDay));
            icalcomponent_add_property(entry, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        }
        icalcomponent_add_property(entry, icalproperty_new_summary(summary.c_str()));
        icalcomponent_add_property(entry,
                                   icalproperty_new_description(descriptionOf(*event).c_str()));
        if (event->impact == EventImpact::High && event->instant)
            icalcomponent_add_component(entry, alarmBefore(alarmLead, summary));
        icalcomponent_add_component(calendar.get(), entry);
    }
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    std::string file(text);
    icalmemory_free_buffer(text);
    return file;
}

} // namespace vantreel

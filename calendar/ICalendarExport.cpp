/*
 * Builds a libical component tree from the entries and prints it as one text. The calendar
 * component is the root and owns what is added to it, so freeing it frees the events, alarms and
 * properties too. An entry with a start becomes a timed event in UTC, one without becomes an
 * all-day event.
 */
#include "calendar/ICalendarExport.h"

#include <libical/ical.h>
#include <memory>

namespace vantreel {

namespace {

using namespace std::chrono;

struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype utcTime(sys_seconds instant) {
    return icaltime_from_timet_with_zone(instant.time_since_epoch().count(), 0,
                                         icaltimezone_get_utc_timezone());
}

// The component has no owner yet: the caller must add it to another one or free it. A lead of 15
// minutes becomes a duration of -900 seconds, negative because it lies before the start.
icalcomponent *alarmBefore(minutes lead, const std::string &summary) {
    icaltriggertype trigger{};
    // A null time makes libical write the trigger as a duration instead of a moment.
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-int(duration_cast<seconds>(lead).count()));
    return icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY),
                               icalproperty_new_trigger(trigger),
                               icalproperty_new_description(summary.c_str()), nullptr);
}

} // namespace

std::string iCalendarTextOf(const std::vector<CalendarEntry> &entries, sys_seconds stamp) {
    Component calendar(
        icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                            icalproperty_new_prodid("-//Vantreel//Economic calendar//EN"),
                            icalproperty_new_calscale("GREGORIAN"),
                            icalproperty_new_method(ICAL_METHOD_PUBLISH), nullptr));
    for (const CalendarEntry &each : entries) {
        icalcomponent *entry = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(entry, icalproperty_new_uid(each.uid.c_str()));
        icalcomponent_add_property(entry, icalproperty_new_dtstamp(utcTime(stamp)));
        if (each.start) {
            icalcomponent_add_property(entry, icalproperty_new_dtstart(utcTime(*each.start)));
            icalcomponent_add_property(
                entry, icalproperty_new_duration(icaldurationtype_from_int(15 * 60)));
        } else {
            // A null date is marked as a date, so DTSTART is written without a time of day.
            icaltimetype date = icaltime_null_date();
            date.year = int(each.day.year());
            date.month = int(unsigned(each.day.month()));
            date.day = int(unsigned(each.day.day()));
            icalcomponent_add_property(entry, icalproperty_new_dtstart(date));
            icaldurationtype oneDay = icaldurationtype_null_duration();
            oneDay.days = 1;
            icalcomponent_add_property(entry, icalproperty_new_duration(oneDay));
            // Transparent: an all-day entry does not block the day as busy time.
            icalcomponent_add_property(entry, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        }
        icalcomponent_add_property(entry, icalproperty_new_summary(each.summary.c_str()));
        icalcomponent_add_property(entry, icalproperty_new_description(each.description.c_str()));
        if (each.alarmLead)
            icalcomponent_add_component(entry, alarmBefore(*each.alarmLead, each.summary));
        // From here on the calendar frees the entry.
        icalcomponent_add_component(calendar.get(), entry);
    }
    // The _r form hands over a buffer that the caller must free, so the text is copied out first.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    std::string file(text);
    icalmemory_free_buffer(text);
    return file;
}

} // namespace vantreel

#pragma once

#include <libical/ical.h>
#include <string>
#include <vector>

namespace vantreel::test {

// Each VEVENT of an iCalendar text as libical reads it, one line each in the form of
// ics_events.py: UID, start (UTC date-time or date), duration in seconds, summary,
// description (line breaks as \n) and the first alarm's trigger in seconds, tab-separated.
// Empty when libical cannot parse the text.
inline std::vector<std::string> eventsReadByLibical(const std::string &text) {
    std::vector<std::string> lines;
    icalcomponent *calendar = icalparser_parse_string(text.c_str());
    if (!calendar)
        return lines;
    const auto escaped = [](const char *value) {
        std::string out;
        for (const char *c = value ? value : ""; *c; ++c)
            out += *c == '\n' ? std::string("\\n") : std::string(1, *c);
        return out;
    };
    for (icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(event);
        std::string line = escaped(icalcomponent_get_uid(event));
        line += '\t';
        line += icaltime_as_ical_string(start);
        icalproperty *duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY);
        line +=
            '\t' + std::to_string(
                       duration ? icaldurationtype_as_int(icalproperty_get_duration(duration)) : 0);
        line += '\t' + escaped(icalcomponent_get_summary(event));
        line += '\t' + escaped(icalcomponent_get_description(event));
        line += '\t';
        if (icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT))
            if (icalproperty *trigger =
                    icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY))
                line += std::to_string(
                    icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration));
        lines.push_back(line);
    }
    icalcomponent_free(calendar);
    return lines;
}

} // namespace vantreel::test

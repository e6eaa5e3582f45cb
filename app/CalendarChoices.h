#pragma once

#include "calendar/EventAlerts.h"
#include "calendar/EventList.h"

#include <set>
#include <string>

namespace vantreel {

// What the calendar remembers between runs: the filters, the alert options, the zone of
// the times shown and the alerts already given.
struct CalendarChoices {
    EventFilter filter;
    AlertOptions alerts;
    bool localTimes = false;
    std::set<std::string> givenAlerts; // alertKey of each

    friend bool operator==(const CalendarChoices &, const CalendarChoices &) = default;
};

// Read from and written to the program's settings file; a missing or unreadable value
// reads as its default.
[[nodiscard]] CalendarChoices loadCalendarChoices();
void saveCalendarChoices(const CalendarChoices &choices);

} // namespace vantreel

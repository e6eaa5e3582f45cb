#pragma once

#include "calendar/EventList.h"

#include <chrono>
#include <optional>

namespace vantreel::test {

// A moment in UTC.
inline std::chrono::sys_seconds at(int year, int month, int day, int hour, int minute) {
    using namespace std::chrono;
    return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute);
}

// An event of the typed list with what the tests of its readers look at; its country code
// is its currency.
inline ImportedEvent eventOf(const char *currency, const char *title, EventImpact impact,
                             std::optional<std::chrono::sys_seconds> instant,
                             const char *date = "") {
    ImportedEvent made;
    made.instant = instant;
    made.date = date;
    made.currency = currency;
    made.code = currency;
    made.impact = impact;
    made.title = title;
    return made;
}

} // namespace vantreel::test

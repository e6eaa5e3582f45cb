#pragma once

#include "calendar/EventAlerts.h"
#include "calendar/EventList.h"
#include "platform/SettingsFile.h"

#include <set>
#include <string>

namespace vantreel {

// The calendar's keys in the settings file.
inline constexpr TextListSetting hiddenImpactsSetting{"Calendar/hiddenImpacts"};
inline constexpr TextListSetting hiddenCurrenciesSetting{"Calendar/hiddenCurrencies"};
inline constexpr TextSetting timesInSetting{"Calendar/timesIn", "GMT"};
inline constexpr BoolSetting alertsOnSetting{"Alerts/enabled", true};
inline constexpr IntSetting alertLeadSetting{"Alerts/leadMinutes", 15, 5, 60};
inline constexpr BoolSetting alertMediumSetting{"Alerts/medium", false};
// The alerts given, so that a restart gives none twice; kept by the program, not chosen.
inline constexpr TextSetting givenAlertsSetting{"Alerts/given"};

// What the calendar remembers between runs: the filters, the alert options, the zone of
// the times shown and the alerts already given.
struct CalendarChoices {
    EventFilter filter;
    AlertOptions alerts;
    bool localTimes = false;
    std::set<std::string> givenAlerts; // alertKey of each

    friend bool operator==(const CalendarChoices &, const CalendarChoices &) = default;
};

// Read from the settings file: impacts by their names (High, Medium, Low, Holiday),
// currencies as written, "GMT" or "local", a lead of 5, 15, 30 or 60 minutes (any other
// number reads as the nearest of these).
[[nodiscard]] CalendarChoices loadCalendarChoices(const SettingsFile &file);
// Writes the user's choices (not the alerts given).
void saveCalendarChoices(SettingsFile &file, const CalendarChoices &choices);
// Keeps the alerts given.
void rememberGivenAlerts(SettingsFile &file, const std::set<std::string> &given);

} // namespace vantreel

#pragma once

#include "calendar/EventList.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vantreel {

// The entries of an iCalendar export (RFC 5545), as the events give them; the export's writer
// (calendar/ICalendarExport.h) turns them into the file.
//
// - One entry per event with an instant: it starts then and lasts 15 minutes; its summary is
//   "USD: Non-Farm Employment Change", its description the impact, forecast and previous
//   value. A High event has an alarm that many minutes before it starts.
// - An event with a day but no time (a holiday, "Tentative") is an all-day entry; one with
//   neither is left out.
// - The UID is made from the currency, the title and the week (its Monday), so that the
//   same week exported again updates the entries of a calendar application instead of
//   adding them twice. A second event of the same currency and title in a week (a
//   speech on Monday and one on Thursday) gets its place among them in the UID.
struct CalendarEntry {
    std::string uid;
    std::optional<std::chrono::sys_seconds> start; // none for an all-day entry
    std::chrono::year_month_day day;               // the day of an all-day entry
    std::string summary;
    std::string description;
    std::optional<std::chrono::minutes> alarmLead;
};

[[nodiscard]] std::vector<CalendarEntry>
calendarEntriesOf(const std::vector<const ImportedEvent *> &events, std::chrono::minutes alarmLead);

// The UID of an event, without the place that a second one of its week adds.
[[nodiscard]] std::string eventUidOf(const ImportedEvent &event);

} // namespace vantreel

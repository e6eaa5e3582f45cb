#pragma once

#include "calendar/EventList.h"

#include <chrono>
#include <string>
#include <vector>

namespace vantreel {

// The events as an iCalendar file (RFC 5545), written with libical, which folds long lines
// and escapes the texts. The events' texts must be UTF-8.
//
// - One VEVENT per event with an instant: DTSTART in UTC, a DURATION of 15 minutes, the
//   SUMMARY "USD: Non-Farm Employment Change", a DESCRIPTION of impact, forecast and
//   previous value. A High event has a VALARM that many minutes before it starts.
// - An event with a day but no time (a holiday, "Tentative") is an all-day entry; one with
//   neither is left out.
// - The UID is made from the currency, the title and the week (its Monday), so that the
//   same week exported again updates the entries of a calendar application instead of
//   adding them twice. A second event of the same currency and title in a week (a
//   speech on Monday and one on Thursday) gets its place among them in the UID.
// - DTSTAMP is `stamp`, the moment of the export.
[[nodiscard]] std::string iCalendarOf(const std::vector<const ImportedEvent *> &events,
                                      std::chrono::minutes alarmLead,
                                      std::chrono::sys_seconds stamp);

// The UID of an event, without the place that a second one of its week adds.
[[nodiscard]] std::string eventUidOf(const ImportedEvent &event);

} // namespace vantreel

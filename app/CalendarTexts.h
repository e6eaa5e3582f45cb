#pragma once

#include "calendar/EventAlerts.h"
#include "calendar/EventHeadlines.h"
#include "calendar/EventList.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

namespace vantreel {

// The calendar's own texts, in the program's language; the events' texts are the list's
// bytes, decoded by its encoding.

// "2 h 05 min", "45 min", "1 d 3 h 05 min".
[[nodiscard]] QString waitText(std::chrono::seconds wait);

// The words of an impact's filter toggle: "High", "Medium", "Low", "Holiday".
[[nodiscard]] QString impactName(EventImpact impact);

// "Next: 13:30 GMT USD Non-Farm Employment Change (High) in 2 h 05 min", the impact left out
// for an unrated event; "No upcoming event" when there is none. In local time the time and
// the zone's name are local ones: "Next: 22:30 JST USD ...".
[[nodiscard]] QString nextEventText(const std::optional<NextEvent> &next,
                                    const QByteArray &encoding, bool local = false);

// "Within 25 min of USD Non-Farm Employment Change (High), 13:30 GMT", the impact left out
// for an unrated event.
[[nodiscard]] QString nearbyEventText(const NearbyEvent &nearby, const QByteArray &encoding);

// The clock time of an instant, "HH:mm", in GMT or in local time.
[[nodiscard]] QString clockText(std::chrono::sys_seconds instant, bool local);

// The rows with the times and dates of their instants in local time, for showing: the main
// list's (caption the time, sub-item 0 the date) or, in panelOrder, the panel's (caption the
// date, sub-item 0 the time). A row without an instant stays as it is.
[[nodiscard]] ListRows localRowsOf(const ListRows &rows, bool panelOrder);

// "USD: high impact in 15 min", the minutes rounded up; with " (late)" for a late one.
[[nodiscard]] QString alertTitle(const DueAlert &alert, const QByteArray &encoding);

// "13:30 GMT (14:30 local)", then the title, then "Forecast: 165K, previous: 227K" (an
// empty value as "-"), a line each.
[[nodiscard]] QString alertBody(const ImportedEvent &event, const QByteArray &encoding);

} // namespace vantreel

#pragma once

#include "script/EventScript.h"

#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace vantreel {

// One chart time the script window offers: its label, and the zone it stands
// for with whole hours added to the zone's own time.
struct ChartTimeChoice {
    // The source text, as the script names the zone; the script is data and keeps
    // its words whatever the program's language.
    QString label;
    // The label in the program's language, as the box shows it.
    QString caption;
    std::optional<QTimeZone> zone; // none: the platform's fixed GMT-5
    int hoursAdded = 0;

    // The chart time the script is written in; the label names its zone.
    // Throws Error when the zone cannot be read: it is never taken for the
    // fixed time.
    [[nodiscard]] ChartTime chartTime() const;
};

// The choices in the order the box lists them, the platform's fixed time
// first. A zone the time zone database cannot give is not offered, the local
// time among them when the system's zone cannot be read (see localTimeZone).
[[nodiscard]] QList<ChartTimeChoice> chartTimeChoices();

// The system's time zone, also when TZ gives it as the path of a zone file
// below a "zoneinfo" folder (with or without a leading ':'), as the C library
// takes it; invalid when it cannot be read.
[[nodiscard]] QTimeZone localTimeZone();

// The moment in the zone, by the tz database, for the moment's own date.
[[nodiscard]] CalendarMoment inZone(const CalendarMoment &gmt, const QTimeZone &zone,
                                    int hoursAdded = 0);

} // namespace vantreel

#pragma once

#include "script/EventScript.h"

#include <QList>
#include <QString>
#include <QTimeZone>

namespace vantreel {

// One chart time the script window offers: its label, and the zone it stands
// for with whole hours added to the zone's own time.
struct ChartTimeChoice {
    // The source text, as the script names the zone; the script is data and keeps
    // its words whatever the program's language.
    QString label;
    // The label in the program's language, as the box shows it.
    QString caption;
    QTimeZone zone; // invalid: the platform's fixed GMT-5
    int hoursAdded = 0;

    // The chart time the script is written in; the label names its zone.
    [[nodiscard]] ChartTime chartTime() const;
};

// The choices in the order the box lists them, the platform's fixed time first.
[[nodiscard]] QList<ChartTimeChoice> chartTimeChoices();

// The moment in the zone, by the tz database, for the moment's own date.
[[nodiscard]] CalendarMoment inZone(const CalendarMoment &gmt, const QTimeZone &zone,
                                    int hoursAdded = 0);

} // namespace vantreel

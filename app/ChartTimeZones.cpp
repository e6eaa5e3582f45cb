/*
 * Turns GMT moments into the wall time of a chart's zone. chartTimeChoices pairs labels with zones
 * and extra hours, and chartTime wraps a chosen pair in a function that passes moments to inZone.
 */
#include "app/ChartTimeZones.h"

#include <QDateTime>

namespace vantreel {

CalendarMoment inZone(const CalendarMoment &gmt, const QTimeZone &zone, int hoursAdded) {
    const QDate day(gmt.date.year, gmt.date.month, gmt.date.day);
    const QDateTime utc = QDateTime(day, QTime(0, 0), QTimeZone::utc())
                              .addSecs(gmt.hour * 3600LL + gmt.minute * 60LL);
    // The added hours shift the zone's wall clock, whatever its offset does meanwhile.
    const QDateTime local = utc.toTimeZone(zone);
    // Relabelling the wall time as UTC keeps a clock change out of the sum: 01:30 plus 7 hours on
    // the night New York springs forward gives 08:30, where adding to the zoned time would give
    // 09:30.
    const QDateTime wall =
        QDateTime(local.date(), local.time(), QTimeZone::utc()).addSecs(hoursAdded * 3600LL);
    return {{wall.date().year(), wall.date().month(), wall.date().day()},
            wall.time().hour(),
            wall.time().minute()};
}

ChartTime ChartTimeChoice::chartTime() const {
    if (!zone.isValid())
        return {};
    // Captures copies, so the function does not depend on this choice staying alive.
    return {label.toStdString(), [zone = zone, hours = hoursAdded](const CalendarMoment &gmt) {
                return inZone(gmt, zone, hours);
            }};
}

QList<ChartTimeChoice> chartTimeChoices() {
    const QTimeZone newYork("America/New_York");
    const QTimeZone system = QTimeZone::systemTimeZone();
    // The default-built zone is invalid, which makes chartTime return a default ChartTime.
    return {
        {QStringLiteral("GMT\u22125 (fixed)"), QTimeZone(), 0},
        {QStringLiteral("New York (EST/EDT)"), newYork, 0},
        {QStringLiteral("New York close (New York + 7 h)"), newYork, 7},
        {QStringLiteral("Eastern Europe (EET/EEST)"), QTimeZone("Europe/Athens"), 0},
        {QStringLiteral("GMT"), QTimeZone::utc(), 0},
        {QStringLiteral("Local time (%1)").arg(QString::fromUtf8(system.id())), system, 0},
    };
}

} // namespace vantreel

#include "app/ChartTimeZones.h"

#include <QCoreApplication>
#include <QDateTime>

namespace vantreel {

CalendarMoment inZone(const CalendarMoment &gmt, const QTimeZone &zone, int hoursAdded) {
    const QDate day(gmt.date.year, gmt.date.month, gmt.date.day);
    const QDateTime utc = QDateTime(day, QTime(0, 0), QTimeZone::utc())
                              .addSecs(gmt.hour * 3600LL + gmt.minute * 60LL);
    // The added hours shift the zone's wall clock, whatever its offset does meanwhile.
    const QDateTime local = utc.toTimeZone(zone);
    const QDateTime wall =
        QDateTime(local.date(), local.time(), QTimeZone::utc()).addSecs(hoursAdded * 3600LL);
    return {{wall.date().year(), wall.date().month(), wall.date().day()},
            wall.time().hour(),
            wall.time().minute()};
}

ChartTime ChartTimeChoice::chartTime() const {
    if (!zone.isValid())
        return {};
    return {label.toStdString(), [zone = zone, hours = hoursAdded](const CalendarMoment &gmt) {
                return inZone(gmt, zone, hours);
            }};
}

QList<ChartTimeChoice> chartTimeChoices() {
    const QTimeZone newYork("America/New_York");
    const QTimeZone system = QTimeZone::systemTimeZone();
    const QString systemId = QString::fromUtf8(system.id());
    // Only the local time's label has an argument, the zone's id.
    const auto filled = [&](const QString &text) {
        return text.contains(QLatin1String("%1")) ? text.arg(systemId) : text;
    };
    const auto choice = [&](const char *label, const QTimeZone &zone, int hoursAdded) {
        return ChartTimeChoice{filled(QString::fromUtf8(label)),
                               filled(QCoreApplication::translate("vantreel", label)), zone,
                               hoursAdded};
    };
    return {
        choice(QT_TRANSLATE_NOOP("vantreel", "GMT−5 (fixed)"), QTimeZone(), 0),
        choice(QT_TRANSLATE_NOOP("vantreel", "New York (EST/EDT)"), newYork, 0),
        choice(QT_TRANSLATE_NOOP("vantreel", "New York close (New York + 7 h)"), newYork, 7),
        choice(QT_TRANSLATE_NOOP("vantreel", "Eastern Europe (EET/EEST)"),
               QTimeZone("Europe/Athens"), 0),
        choice(QT_TRANSLATE_NOOP("vantreel", "GMT"), QTimeZone::utc(), 0),
        choice(QT_TRANSLATE_NOOP("vantreel", "Local time (%1)"), system, 0),
    };
}

} // namespace vantreel

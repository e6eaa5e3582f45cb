/*
 * Forms the date and time captions of the clock line from a single instant, so that the zones
 * shown agree on the moment and differ only by their own rules.
 */
#include "app/ClockText.h"

#include <QCoreApplication>

namespace vantreel {

namespace {

QString timeText(const QTime &time) {
    return QStringLiteral("%1:%2:%3.").arg(time.hour()).arg(time.minute()).arg(time.second());
}

QString zoneTime(const QDateTime &instant, const QByteArray &zoneId) {
    return timeText(instant.toTimeZone(QTimeZone(zoneId)).time());
}

} // namespace

QString clockDateText(const QDate &localDate) {
    return QCoreApplication::translate("vantreel", "Datum: %1-%2-%3")
        .arg(localDate.day())
        .arg(localDate.month())
        .arg(localDate.year());
}

ClockLine clockLineAt(const QDateTime &instant, const QTimeZone &localZone) {
    // The date follows the local zone, not GMT: 23:30 GMT on 31 May is already 1 June nine hours
    // east.
    const QDate localDate = instant.toTimeZone(localZone).date();
    return ClockLine{
        .date = clockDateText(localDate),
        .times = QStringLiteral("CET: ") + zoneTime(instant, "Europe/Berlin") +
                 QStringLiteral(" - GMT: ") + timeText(instant.toUTC().time()) +
                 QStringLiteral(" - ET: ") + zoneTime(instant, "America/New_York"),
    };
}

} // namespace vantreel

/*
 * Reads a feed's date text into a UTC moment and writes a moment as short text in a zone.
 */
#include "app/FeedDates.h"

#include "common/InternetDates.h"

#include <QLocale>

namespace vantreel {

QDateTime feedDateTime(const QString &text) {
    const std::optional<std::chrono::sys_seconds> moment = feedDateOf(text.toStdString());
    if (!moment)
        return {};
    return QDateTime::fromSecsSinceEpoch(moment->time_since_epoch().count(), Qt::UTC);
}

QString readableFeedDate(const QDateTime &moment, const QDateTime &now, const QTimeZone &zone) {
    const QDateTime there = moment.toTimeZone(zone);
    // Both years are read in the zone: an hour ahead, 23:30 UTC on 31 December counts as January.
    const bool thisYear = there.date().year() == now.toTimeZone(zone).date().year();
    return QLocale().toString(there, thisYear ? QStringLiteral("ddd d MMM HH:mm")
                                              : QStringLiteral("ddd d MMM yyyy HH:mm"));
}

} // namespace vantreel

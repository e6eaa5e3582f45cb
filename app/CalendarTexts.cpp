/*
 * Builds the sentences the calendar shows for the next event, a nearby one and the alerts, and
 * moves list rows to local time. Instants are taken as UTC and turned to local time only while a
 * text is formed. The fixed words come from the translations, while an event's currency and title
 * go through a TextDecoder made with the caller's encoding. The functions that show an event's
 * clock time read its instant unchecked, so that event must have one.
 */
#include "app/CalendarTexts.h"

#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QDateTime>

namespace vantreel {

namespace {

QString twoDigits(long long value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString clockOf(std::chrono::sys_seconds instant, bool local) {
    const QDateTime time =
        QDateTime::fromSecsSinceEpoch(instant.time_since_epoch().count(), Qt::UTC);
    return (local ? time.toLocalTime() : time).toString(QStringLiteral("HH:mm"));
}

} // namespace

QString waitText(std::chrono::seconds wait) {
    // The largest unit that is not zero leads the text, and minutes that follow another unit get
    // two digits: 7500 seconds give "2 h 05 min", while 300 seconds give "5 min".
    const WaitParts parts = waitPartsOf(wait);
    if (parts.days > 0)
        return QCoreApplication::translate("vantreel", "%1 d %2 h %3 min")
            .arg(QString::number(parts.days), QString::number(parts.hours),
                 twoDigits(parts.minutes));
    if (parts.hours > 0)
        return QCoreApplication::translate("vantreel", "%1 h %2 min")
            .arg(QString::number(parts.hours), twoDigits(parts.minutes));
    return QCoreApplication::translate("vantreel", "%1 min").arg(parts.minutes);
}

QString impactName(EventImpact impact) {
    switch (impact) {
    case EventImpact::High:
        return QCoreApplication::translate("vantreel", "High");
    case EventImpact::Medium:
        return QCoreApplication::translate("vantreel", "Medium");
    case EventImpact::Low:
        return QCoreApplication::translate("vantreel", "Low");
    case EventImpact::Holiday:
        return QCoreApplication::translate("vantreel", "Holiday");
    // None has no word. Callers take the empty text as the sign to use the wording without an
    // impact.
    case EventImpact::None:
        break;
    }
    return {};
}

QString nextEventText(const std::optional<NextEvent> &next, const QByteArray &encoding,
                      bool local) {
    if (!next)
        return QCoreApplication::translate("vantreel", "No upcoming event");
    TextDecoder decode(encoding);
    const ImportedEvent &event = *next->event;
    const QString time = clockOf(*event.instant, local);
    const QString impact = impactName(event.impact);
    if (local) {
        // The zone's name at the event's time: summer time may begin before it.
        const QString zone =
            QDateTime::fromSecsSinceEpoch(event.instant->time_since_epoch().count(), Qt::UTC)
                .toLocalTime()
                .timeZoneAbbreviation();
        //: %1 the local time, %2 the local zone's name ("JST"), %3 the currency, %4 the title
        if (impact.isEmpty())
            return QCoreApplication::translate("vantreel", "Next: %1 %2 %3 %4 in %5")
                .arg(time, zone, decode(event.currency), decode(event.title), waitText(next->wait));
        //: %1 the local time, %2 the local zone's name ("JST"), %3 the currency, %4 the title,
        //: %5 the impact
        return QCoreApplication::translate("vantreel", "Next: %1 %2 %3 %4 (%5) in %6")
            .arg(time, zone, decode(event.currency), decode(event.title), impact,
                 waitText(next->wait));
    }
    if (impact.isEmpty())
        return QCoreApplication::translate("vantreel", "Next: %1 GMT %2 %3 in %4")
            .arg(time, decode(event.currency), decode(event.title), waitText(next->wait));
    // All values go into one arg call, which fills the places in a single pass, so a title that
    // itself holds "%1" is not filled in by a later value.
    return QCoreApplication::translate("vantreel", "Next: %1 GMT %2 %3 (%4) in %5")
        .arg(time, decode(event.currency), decode(event.title), impact, waitText(next->wait));
}

QString nearbyEventText(const NearbyEvent &nearby, const QByteArray &encoding) {
    TextDecoder decode(encoding);
    const ImportedEvent &event = *nearby.event;
    const QString minutes = QString::number(nearby.distance.count());
    const QString time = clockOf(*event.instant, false);
    const QString impact = impactName(event.impact);
    if (impact.isEmpty())
        return QCoreApplication::translate("vantreel", "Within %1 min of %2 %3, %4 GMT")
            .arg(minutes, decode(event.currency), decode(event.title), time);
    return QCoreApplication::translate("vantreel", "Within %1 min of %2 %3 (%4), %5 GMT")
        .arg(minutes, decode(event.currency), decode(event.title), impact, time);
}

QString clockText(std::chrono::sys_seconds instant, bool local) {
    return clockOf(instant, local);
}

QString alertTitle(const DueAlert &alert, const QByteArray &encoding) {
    const QString currency = TextDecoder(encoding)(alert.event->currency);
    // Adding 59 before the division makes a started minute count whole: 841 seconds give 900 / 60
    // = 15, and 840 give 899 / 60 = 14.
    const long long minutes = (alert.remaining.count() + 59) / 60;
    // Any impact other than High is worded as medium.
    const bool high = alert.event->impact == EventImpact::High;
    if (alert.late)
        return (high
                    ? QCoreApplication::translate("vantreel", "%1: high impact in %2 min (late)")
                    : QCoreApplication::translate("vantreel", "%1: medium impact in %2 min (late)"))
            .arg(currency)
            .arg(minutes);
    return (high ? QCoreApplication::translate("vantreel", "%1: high impact in %2 min")
                 : QCoreApplication::translate("vantreel", "%1: medium impact in %2 min"))
        .arg(currency)
        .arg(minutes);
}

QString alertBody(const ImportedEvent &event, const QByteArray &encoding) {
    TextDecoder decode(encoding);
    // An empty forecast or previous value shows as a dash, so that its label does not stand before
    // a gap.
    const auto shown = [&](const std::string &value) {
        return value.empty() ? QStringLiteral("-") : decode(value);
    };
    return QCoreApplication::translate("vantreel",
                                       "%1 GMT (%2 local)\n%3\nForecast: %4, previous: %5")
        .arg(clockOf(*event.instant, false), clockOf(*event.instant, true), decode(event.title),
             shown(event.forecast), shown(event.previous));
}

ListRows localRowsOf(const ListRows &rows, bool panelOrder) {
    // The caller keeps its GMT rows. Rows returned from here must not be passed in again, as they
    // would be shifted a second time.
    ListRows shown = rows;
    for (ListRow &row : shown) {
        // Without sub-item 0 half of the moment is missing, and the references below would have
        // nothing to refer to.
        if (row.subItems.empty())
            continue;
        // Being references, these let the same code read and replace the two texts in either
        // column order.
        std::string &time = panelOrder ? row.subItems[0] : row.caption;
        std::string &date = panelOrder ? row.caption : row.subItems[0];
        const std::optional<std::chrono::sys_seconds> instant = instantOf(time, date);
        if (!instant)
            continue;
        const QDateTime local =
            QDateTime::fromSecsSinceEpoch(instant->time_since_epoch().count(), Qt::UTC)
                .toLocalTime();
        // Both fields are rewritten because the shift can cross midnight: nine hours east of GMT,
        // 22:30 on 3/8/2024 becomes 07:30 on 3/9/2024.
        time = local.toString(QStringLiteral("HH:mm")).toStdString();
        date = local.toString(QStringLiteral("M/d/yyyy")).toStdString();
    }
    return shown;
}

} // namespace vantreel

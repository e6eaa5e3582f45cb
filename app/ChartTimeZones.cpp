#include "app/ChartTimeZones.h"

#include "common/Errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (!zone)
        return {};
    if (!zone->isValid())
        throw Error(QCoreApplication::translate(
                        "vantreel", "The time zone of the chart time \"%1\" cannot be read.")
                        .arg(caption)
                        .toStdString());
    return {label.toStdString(), [zone = *zone, hours = hoursAdded](const CalendarMoment &gmt) {
                return inZone(gmt, zone, hours);
            }};
}

QTimeZone localTimeZone() {
    const QTimeZone system = QTimeZone::systemTimeZone();
    if (system.isValid() && !system.id().isEmpty())
        return system;
    QByteArray variable = qgetenv("TZ");
    if (variable.startsWith(':'))
        variable.remove(0, 1);
    if (!variable.startsWith('/'))
        return {};
    // The zone's name is its file's path below the database's folder; the path
    // as given first, then where its links lead. Only a file that is there
    // names a zone: Qt would take a name it has no file for as a rule of its own.
    const QString path = QFile::decodeName(variable);
    const QString folder = QStringLiteral("/zoneinfo/");
    for (const QString &file : {QDir::cleanPath(path), QFileInfo(path).canonicalFilePath()}) {
        const qsizetype at = file.lastIndexOf(folder);
        if (at < 0 || !QFileInfo(file).isFile())
            continue;
        const QTimeZone named(file.mid(at + folder.size()).toUtf8());
        if (named.isValid())
            return named;
    }
    return {};
}

QList<ChartTimeChoice> chartTimeChoices() {
    const QTimeZone newYork("America/New_York");
    const QTimeZone system = localTimeZone();
    const QString systemId = QString::fromUtf8(system.id());
    // Only the local time's label has an argument, the zone's id.
    const auto filled = [&](const QString &text) {
        return text.contains(QLatin1String("%1")) ? text.arg(systemId) : text;
    };
    const auto choice = [&](const char *label, const std::optional<QTimeZone> &zone,
                            int hoursAdded) {
        return ChartTimeChoice{filled(QString::fromUtf8(label)),
                               filled(QCoreApplication::translate("vantreel", label)), zone,
                               hoursAdded};
    };
    const QList<ChartTimeChoice> all{
        choice(QT_TRANSLATE_NOOP("vantreel", "GMT−5 (fixed)"), std::nullopt, 0),
        choice(QT_TRANSLATE_NOOP("vantreel", "New York (EST/EDT)"), newYork, 0),
        choice(QT_TRANSLATE_NOOP("vantreel", "New York close (New York + 7 h)"), newYork, 7),
        choice(QT_TRANSLATE_NOOP("vantreel", "Eastern Europe (EET/EEST)"),
               QTimeZone("Europe/Athens"), 0),
        choice(QT_TRANSLATE_NOOP("vantreel", "GMT"), QTimeZone::utc(), 0),
        choice(QT_TRANSLATE_NOOP("vantreel", "Local time (%1)"), system, 0),
    };
    // A zone that cannot be read is left out rather than written as another.
    QList<ChartTimeChoice> offered;
    for (const ChartTimeChoice &each : all)
        if (!each.zone || each.zone->isValid())
            offered.append(each);
    return offered;
}

} // namespace vantreel

#include "app/FeedDates.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace vantreel {

namespace {

// The zones RFC 822 names in words, as offsets Qt's parser reads.
QString numericZone(const QString &zone) {
    static const std::pair<const char *, const char *> names[] = {
        {"GMT", "+0000"}, {"UT", "+0000"},  {"UTC", "+0000"}, {"Z", "+0000"},
        {"EST", "-0500"}, {"EDT", "-0400"}, {"CST", "-0600"}, {"CDT", "-0500"},
        {"MST", "-0700"}, {"MDT", "-0600"}, {"PST", "-0800"}, {"PDT", "-0700"},
    };
    for (const auto &[name, offset] : names)
        if (zone.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(offset);
    // "-0000" says the zone is unknown; the time is then taken as given, in UTC.
    if (zone == u"-0000")
        return QStringLiteral("+0000");
    return zone;
}

QDateTime rfc822(QString text) {
    // The weekday and its comma, if any.
    if (const qsizetype comma = text.indexOf(u','); comma >= 0)
        text = text.mid(comma + 1).trimmed();
    QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    // day month year time zone
    if (parts.size() == 4)
        parts << QStringLiteral("+0000"); // no zone: UTC, as RFC 822 readers take it
    if (parts.size() != 5)
        return {};
    if (parts[2].size() == 2) { // a two-digit year: 1950 to 2049
        bool isNumber = false;
        const int year = parts[2].toInt(&isNumber);
        if (!isNumber)
            return {};
        parts[2] = QString::number(year < 50 ? 2000 + year : 1900 + year);
    }
    parts[4] = numericZone(parts[4]);
    return QDateTime::fromString(parts.join(u' '), Qt::RFC2822Date);
}

} // namespace

QDateTime feedDateTime(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.front().isDigit() && trimmed.contains(u'-')) {
        const QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        if (iso.isValid())
            return iso;
    }
    return rfc822(trimmed);
}

QString readableFeedDate(const QDateTime &moment, const QDateTime &now, const QTimeZone &zone) {
    const QDateTime there = moment.toTimeZone(zone);
    const bool thisYear = there.date().year() == now.toTimeZone(zone).date().year();
    return QLocale().toString(there, thisYear ? QStringLiteral("ddd d MMM HH:mm")
                                              : QStringLiteral("ddd d MMM yyyy HH:mm"));
}

} // namespace vantreel

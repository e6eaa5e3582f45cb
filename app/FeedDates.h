#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace vantreel {

// The moment a feed's date names: RFC 822 ("Thu, 12 Jan 2006 10:00:00 +0100", as RSS writes
// it, zone names such as GMT or EST and two-digit years included) or RFC 3339 / ISO 8601
// ("2027-01-02T09:30:00Z", as Atom writes it), read with Qt's parsers. Invalid when the text
// is neither. The weekday is not checked: feeds get it wrong, and the date says it anyway.
[[nodiscard]] QDateTime feedDateTime(const QString &text);

// The moment as the date column shows it, in the zone (the local one unless told):
// "ddd d MMM HH:mm", with the year after the month when it is not now's year there.
[[nodiscard]] QString readableFeedDate(const QDateTime &moment, const QDateTime &now,
                                       const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace vantreel

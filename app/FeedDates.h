#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace vantreel {

// The moment a feed's date names (feedDateOf: RFC 822 as RSS writes it, RFC 3339 / ISO 8601
// as Atom does), in UTC; invalid when the text names none.
[[nodiscard]] QDateTime feedDateTime(const QString &text);

// The moment as the date column shows it, in the zone (the local one unless told):
// "ddd d MMM HH:mm", with the year after the month when it is not now's year there.
[[nodiscard]] QString readableFeedDate(const QDateTime &moment, const QDateTime &now,
                                       const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace vantreel

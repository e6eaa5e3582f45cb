#pragma once

#include <QString>

namespace vantreel {

// The widest texts that the lists' date and time columns show: a calendar
// date (month/day/year), a calendar time, and a feed's date as RSS writes it.
inline const QString widestCalendarDate = QStringLiteral("12/28/2026");
inline const QString widestCalendarTime = QStringLiteral("23:59");
inline const QString widestFeedDate = QStringLiteral("Wed, 30 Dec 2026 23:59:59 +0000");

} // namespace vantreel

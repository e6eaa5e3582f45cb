#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace vantreel {

// The two captions of the clock line.
struct ClockLine {
    QString date;  // clockDateText, the local date
    QString times; // "CET: h:m:s. - GMT: h:m:s. - ET: h:m:s."
};

// "Datum: D-M-Y" in the program's language, for one local date.
[[nodiscard]] QString clockDateText(const QDate &localDate);

// The clock line for one instant: the date in the local zone, the times in the
// Central European zone, in UTC and in New York's zone, each with its own
// summer time. Numbers carry no leading zeros.
[[nodiscard]] ClockLine clockLineAt(const QDateTime &instant,
                                    const QTimeZone &localZone = QTimeZone::systemTimeZone());

} // namespace vantreel

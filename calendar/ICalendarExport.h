#pragma once

#include "calendar/ICalendarEntries.h"

#include <chrono>
#include <string>
#include <vector>

namespace vantreel {

// The iCalendar file of the entries (RFC 5545), written with libical, which folds long lines
// and escapes the texts; DTSTAMP is `stamp`, the moment of the export. The entries' texts
// must be UTF-8.
//
// libical is needed only by an export, so the program does not link it: it loads this writer
// from a module of its own on the first export (app/CalendarExportModule.h), through
// writeICalendarSymbol. Tests and tools link it as a library.
[[nodiscard]] std::string iCalendarTextOf(const std::vector<CalendarEntry> &entries,
                                          std::chrono::sys_seconds stamp);

// The writer as the module gives it.
using ICalendarWriter = std::string (*)(const std::vector<CalendarEntry> &entries,
                                        std::chrono::sys_seconds stamp);
inline constexpr char writeICalendarSymbol[] = "vantreelWriteICalendar";

// The events as an iCalendar file (calendar/ICalendarEntries.h says what each becomes).
[[nodiscard]] inline std::string iCalendarOf(const std::vector<const ImportedEvent *> &events,
                                             std::chrono::minutes alarmLead,
                                             std::chrono::sys_seconds stamp) {
    return iCalendarTextOf(calendarEntriesOf(events, alarmLead), stamp);
}

} // namespace vantreel

#pragma once

#include "calendar/ICalendarExport.h"

#include <QString>

namespace vantreel {

// The module that holds the iCalendar writer and libical (calendar/ICalendarExport.h): the one
// installed beside the program, else the build's.
[[nodiscard]] QString calendarExportModule();

// The writer of the module at path, loaded the first time and kept loaded; null when it
// cannot be loaded, with the loader's reason in reason.
[[nodiscard]] ICalendarWriter iCalendarWriterOf(const QString &path, QString &reason);

} // namespace vantreel

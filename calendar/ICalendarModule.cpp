// The iCalendar writer as a module the program loads on its first export.
#include "calendar/ICalendarExport.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) std::string
vantreelWriteICalendar(const std::vector<vantreel::CalendarEntry> &entries,
                       std::chrono::sys_seconds stamp) {
    return vantreel::iCalendarTextOf(entries, stamp);
}

static_assert(std::is_same_v<decltype(&vantreelWriteICalendar), vantreel::ICalendarWriter>);

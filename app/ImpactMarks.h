#pragma once

#include "calendar/WeeklyCalendar.h"
#include "platform/ListView.h"

#include <QColor>
#include <QString>
#include <vector>

namespace vantreel {

// The colour that marks an event's impact in the calendar lists: High red,
// Medium orange, Low yellow, a holiday grey-blue; none for unrated events. Each
// stands out at least 3:1 against white, the cream stripes and the dark grey
// of dark palettes, so one set serves both.
[[nodiscard]] QColor impactColour(EventImpact impact);

// The words for an impact, as a tooltip and a screen reader give them:
// "High impact", "Medium impact", "Low impact", "Holiday"; empty for None.
[[nodiscard]] QString impactWords(EventImpact impact);

// The list marks of the rows, one per impact.
[[nodiscard]] std::vector<RowMark> impactMarks(const std::vector<EventImpact> &impacts);

} // namespace vantreel

#pragma once

#include "common/ListRow.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// Minutes since midnight of a calendar time text "HH:MM": the hour 0 to 24,
// then ':' and minutes that begin with two digits 00 to 59 (anything after
// them, seconds say, is ignored). Nothing for any other text.
[[nodiscard]] std::optional<int> minuteOfDayOf(std::string_view time);

// One event on the day strip of the indicator panel.
struct DayTick {
    int row = 0;         // index of its panel row
    int minuteOfDay = 0; // 0 to 1440, GMT
    std::string code;    // country code, the tick's label
    std::string description;
    std::string forecast;
    std::string previous;

    friend bool operator==(const DayTick &, const DayTick &) = default;
};

// The ticks of the panel rows (caption the date; sub-items time, code,
// description, forecast, previous), in row order. A row whose time is not a
// clock time has no place on the strip and gives no tick.
[[nodiscard]] std::vector<DayTick> dayTicksOf(const ListRows &panelRows);

// The panel rows that dayTicksOf leaves out, those whose time is no clock time
// ("All Day", "Tentative", empty), in row order; their minuteOfDay is 0.
[[nodiscard]] std::vector<DayTick> untimedTicksOf(const ListRows &panelRows);

} // namespace vantreel

/*
 * Splits panel rows into those with a clock time and those without, and copies each row's texts
 * into a tick. dayTicksOf and untimedTicksOf run the same loop with opposite flags, so a row lands
 * in exactly one of the two results. minuteOfDayOf alone decides which.
 */
#include "calendar/DayTicks.h"

#include <charconv>

namespace vantreel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The shared empty string gives a short row something to return by reference that outlives the
// call.
const std::string &subItem(const ListRow &row, std::size_t index) {
    static const std::string none;
    return index < row.subItems.size() ? row.subItems[index] : none;
}

} // namespace

std::optional<int> minuteOfDayOf(std::string_view time) {
    const std::size_t colon = time.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2)
        return std::nullopt;
    int hour = 0;
    const auto [end, error] = std::from_chars(time.data(), time.data() + colon, hour);
    // The end check refuses an hour with a stray character: "1a:30" stops at 'a', short of the
    // colon.
    if (error != std::errc() || end != time.data() + colon || hour < 0 || hour > 24)
        return std::nullopt;
    const std::string_view minutes = time.substr(colon + 1);
    if (minutes.size() < 2 || !isDigit(minutes[0]) || !isDigit(minutes[1]) || minutes[0] > '5')
        return std::nullopt;
    const int minuteOfDay = hour * 60 + (minutes[0] - '0') * 10 + (minutes[1] - '0');
    // Hour 24 passes only as midnight: "24:00" gives 1440, while "24:30" gives 1470 and is
    // refused.
    if (minuteOfDay > 24 * 60)
        return std::nullopt;
    return minuteOfDay;
}

namespace {

std::vector<DayTick> ticksOf(const ListRows &panelRows, bool timed) {
    std::vector<DayTick> ticks;
    for (std::size_t i = 0; i < panelRows.size(); ++i) {
        const ListRow &row = panelRows[i];
        const std::optional<int> minute = minuteOfDayOf(subItem(row, 0));
        if (minute.has_value() != timed)
            continue;
        ticks.push_back({static_cast<int>(i), minute.value_or(0), subItem(row, 1), subItem(row, 2),
                         subItem(row, 3), subItem(row, 4)});
    }
    return ticks;
}

} // namespace

std::vector<DayTick> dayTicksOf(const ListRows &panelRows) {
    return ticksOf(panelRows, true);
}

std::vector<DayTick> untimedTicksOf(const ListRows &panelRows) {
    return ticksOf(panelRows, false);
}

} // namespace vantreel

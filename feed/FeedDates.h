#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace vantreel {

// The moment a feed's date text names, when it is one:
// - RFC 822 / RFC 2822, as RSS writes pubDate: "Thu, 12 Jan 2006 10:00:00 +0100", the day
//   name optional, seconds optional, a two-digit year read as 19xx from 50 up and 20xx
//   below; the zone a +hhmm/-hhmm offset, UT, UTC, GMT, Z or one of the North American
//   names (EST, EDT, CST, CDT, MST, MDT, PST, PDT);
// - RFC 3339 / ISO 8601, as Atom and dc:date write it: "2027-01-02T09:30:00Z", 'T' or a
//   blank between date and time, seconds and their fraction optional, the zone Z or a
//   +hh:mm/-hh:mm (or +hhmm) offset.
// Blanks around the text are ignored, names of months and zones ignore letter case. A
// date without a time of day or without a zone names no moment, and neither does a day
// that is not in the calendar: they give nothing.
[[nodiscard]] std::optional<std::chrono::sys_seconds> feedDateOf(std::string_view text);

} // namespace vantreel

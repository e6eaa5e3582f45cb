#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace vantreel {

// The date texts of the internet's formats, read to the moment they name. Blanks around a
// text are ignored, and names of months, days and zones ignore letter case unless said
// otherwise. A day that is not in the calendar names no moment: such a text gives nothing.

// The moment a feed's date text names, when it is one:
// - RFC 822 / RFC 2822, as RSS writes pubDate: "Thu, 12 Jan 2006 10:00:00 +0100", the day
//   name optional, seconds optional, a two-digit year read as 19xx from 50 up and 20xx
//   below; the zone a +hhmm/-hhmm offset, UT, UTC, GMT, Z or one of the North American
//   names (EST, EDT, CST, CDT, MST, MDT, PST, PDT);
// - RFC 3339 / ISO 8601, as Atom and dc:date write it: "2027-01-02T09:30:00Z", 'T' or a
//   blank between date and time, seconds and their fraction optional, the zone Z or a
//   +hh:mm/-hh:mm (or +hhmm) offset.
// A date without a time of day or without a zone names no moment, and gives nothing. A leap
// second is read as the last second of its minute.
[[nodiscard]] std::optional<std::chrono::sys_seconds> feedDateOf(std::string_view text);

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT", also the obsolete RFC 850 form "Sunday,
// 06-Nov-94 08:49:37 GMT" and asctime's "Sun Nov  6 08:49:37 1994"), always in GMT: its
// words (between blanks, commas and hyphens) in any order, a day name only first and GMT or
// UTC (upper case) only last; the time hh:mm:ss, a two-digit year read as 20xx below 70 and
// 19xx from 70 up. Nothing for any other text.
[[nodiscard]] std::optional<std::chrono::sys_seconds> httpDateOf(std::string_view text);

} // namespace vantreel

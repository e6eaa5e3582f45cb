#pragma once

namespace vantreel::test {

// The script for one event: 13:30 on 1/12/2006, "US", "Retail Sales". The
// hour moves five hours back; every line ends in CR LF.
inline constexpr const char *workedExampleScript =
    "{--- Copy below this line, this is start of script , Times listed are VTtime ---}\r\n"
    "Point := H + (Gap);\r\n"
    "\r\n"
    "Hour1 := 8;\r\n"
    "Min1 := 30;\r\n"
    "Month1 := 1;\r\n"
    "Day1 := 12;\r\n"
    "{Description: Retail Sales}\r\n"
    "EventCond1 := If(Month() = Month1 and DayOfMonth() = Day1 and Hour() = Hour1 and "
    "Minute() = Min1, Point, null);\r\n"
    "Events1 := EventCond1;\r\n"
    "\r\n"
    "{--- Stop Copy, this is end of script ---}\r\n";

} // namespace vantreel::test

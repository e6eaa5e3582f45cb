/*
 * Checks the script text that appendEventScript writes for a list of events, byte by byte. Each
 * event has its time moved five hours back, and its date as well when that crosses midnight, and
 * then becomes a numbered block between a fixed header and footer. The script object is filled as
 * the events are worked through, so a text that cannot be read ends the run with EConvertError and
 * leaves the part already written. The helpers below rebuild the expected text from already moved
 * values, so the tables show the results directly.
 */
#include "script/EventScript.h"

#include "common/Errors.h"
#include "tests/script/WorkedExample.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

using Texts = std::vector<std::string>;

const std::string header = "{--- Copy below this line, this is start of script , Times listed "
                           "are VTtime ---}\r\nPoint := H + (Gap);\r\n\r\n";
// Follows the last event, so a script stopped by an error has none.
const std::string footer = "{--- Stop Copy, this is end of script ---}\r\n";

// The block of event n with the moved hour, minutes, month and day as written.
std::string block(int n, const std::string &hour, const std::string &min, const std::string &month,
                  const std::string &day, const std::string &desc) {
    const std::string k = std::to_string(n);
    return "Hour" + k + " := " + hour + ";\r\nMin" + k + " := " + min + ";\r\nMonth" + k +
           " := " + month + ";\r\nDay" + k + " := " + day + ";\r\n{Description: " + desc +
           "}\r\nEventCond" + k + " := If(Month() = Month" + k + " and DayOfMonth() = Day" + k +
           " and Hour() = Hour" + k + " and Minute() = Min" + k + ", Point, null);\r\nEvents" + k +
           " := EventCond" + k + ";\r\n\r\n";
}

// Events come as one flat list, four texts each: time, date with the month first, country and
// description.
std::string scriptOf(const Texts &taken) {
    EventScript script;
    appendEventScript(script, eventsOf(taken, 4));
    return script.text;
}

TEST(EventScriptTest, WorkedExampleByteForByte) {
    EXPECT_EQ(scriptOf({"13:30", "1/12/2006", "US", "Retail Sales"}), test::workedExampleScript);
}

// An hour that falls below zero gains 24 and takes the day back: 04:15 gives 4 - 5 = -1, so 23:15
// on the day before, while 05:00 gives hour 0 on the same day. Month and day keep their zeros when
// not moved. A move within the month rewrites only the day, so 01/05 becomes 01 and 4; a move
// across its start rewrites both, so 05/01 becomes 4 and 30. 24:00 counts as hour 24 of its date
// and gives 19:00 that day.
TEST(EventScriptTest, MovesTimesFiveHoursBack) {
    const struct {
        const char *name;
        Texts event;
        std::string hour, min, month, day;
    } cases[] = {
        {"05:00 gives hour 0", {"05:00", "1/12/2006"}, "0", "00", "1", "12"},
        {"04:15 moves the day back", {"04:15", "1/12/2006"}, "23", "15", "1", "11"},
        {"00:30 on 3/1/2006", {"00:30", "3/1/2006"}, "19", "30", "2", "28"},
        {"00:30 on 3/1/2008, a leap year", {"00:30", "3/1/2008"}, "19", "30", "2", "29"},
        {"00:30 on 3/1/2000, a leap year", {"00:30", "3/1/2000"}, "19", "30", "2", "29"},
        {"00:30 on 3/1/1900, no leap year", {"00:30", "3/1/1900"}, "19", "30", "2", "28"},
        {"02:00 on 1/1/2007", {"02:00", "1/1/2007"}, "21", "00", "12", "31"},
        {"04:00 on 05/01/2007 drops the zeros", {"04:00", "05/01/2007"}, "23", "00", "4", "30"},
        {"08:30 loses the hour's zero", {"08:30", "01/05/2006"}, "3", "30", "01", "05"},
        {"day 10 moved back", {"01:00", "1/10/2006"}, "20", "00", "1", "9"},
        {"day 05 moved back", {"01:00", "01/05/2006"}, "20", "00", "01", "4"},
        {"seconds are no part of the minutes", {"13:30:00", "1/12/2006"}, "8", "30", "1", "12"},
        {"hour 24", {"24:00", "1/12/2006"}, "19", "00", "1", "12"},
        {"hour 0, the first minute", {"00:00", "1/12/2006"}, "19", "00", "1", "11"},
        {"the last minute of an hour", {"04:59", "1/12/2006"}, "23", "59", "1", "11"},
        {"nor is text after them", {"13:05h", "1/12/2006"}, "8", "05", "1", "12"},
        {"nor a statement after them", {"13:30; Alert(1)", "1/12/2006"}, "8", "30", "1", "12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Texts taken = c.event;
        // Completes the group of four that eventsOf expects; the table holds only time and date.
        taken.insert(taken.end(), {"US", "Event"});
        EXPECT_EQ(scriptOf(taken),
                  header + block(1, c.hour, c.min, c.month, c.day, "Event") + footer);
    }
}

// Neither sorted nor merged: two equal events get a block each, and 02:00, which moves to 21:00
// the day before, stays third. An empty list still gives header and footer.
TEST(EventScriptTest, NumbersEveryEventInListOrder) {
    EXPECT_EQ(scriptOf({}), header + footer);
    EXPECT_EQ(scriptOf({"13:30", "1/12/2006", "US", "Retail Sales", "13:30", "1/12/2006", "US",
                        "Retail Sales", "02:00", "1/12/2006", "JPN", "Tankan", "09:00", "1/12/2006",
                        "EU", "GDP"}),
              header + block(1, "8", "30", "1", "12", "Retail Sales") +
                  block(2, "8", "30", "1", "12", "Retail Sales") +
                  block(3, "21", "00", "1", "11", "Tankan") +
                  block(4, "4", "00", "1", "12", "GDP") + footer);
}

// The first call moves nothing across midnight, so no date is kept. In the second, 3/1/2008 gives
// 29 February 2008, then 1/1/2007 replaces it with 31 December 2006. The last event moves only
// from 7 to 6 May and leaves that date alone. What counts is the order of the list, not which date
// is later.
TEST(EventScriptTest, KeepsTheMonthCalendarDateOfTheLastMonthStartCrossed) {
    EventScript script;
    appendEventScript(script, eventsOf({"08:00", "3/1/2008", "US", "a"}, 4));
    EXPECT_EQ(script.movedDate, std::nullopt);
    appendEventScript(script, eventsOf({"00:30", "3/1/2008", "US", "a", "01:00", "1/1/2007", "US",
                                        "b", "02:00", "5/7/2007", "US", "c"},
                                       4));
    EXPECT_EQ(script.movedDate, (CalendarDate{2006, 12, 31}));
}

// Hour and minutes are written before the date is looked at. A bad time therefore leaves nothing
// of the second event, while a bad date leaves its Hour2 and Min2 lines, already moved: 03:00
// gives 22. The hour is converted before the minutes are checked, so "1x:60" complains about "1x".
// Dates in the messages are put as day.month.year, so 2/30/2027 appears as '30.2.2027'.
TEST(EventScriptTest, BadTextsStopTheScriptAndKeepWhatWasWritten) {
    const std::string first = block(1, "8", "30", "1", "12", "Retail Sales");
    const struct {
        const char *name;
        Texts second;
        std::string message;
        std::string partial;
    } cases[] = {
        {"hour not a number", {"1x:00", "1/12/2006"}, "'1x' is not a valid integer value", ""},
        {"time without ':'", {"1330", "1/12/2006"}, "'1330' is not a valid time", ""},
        {"hour beyond 24", {"99:00", "1/12/2006"}, "'99:00' is not a valid time", ""},
        {"hour 25", {"25:00", "1/12/2006"}, "'25:00' is not a valid time", ""},
        {"hour below 0", {"-1:00", "1/12/2006"}, "'-1:00' is not a valid time", ""},
        {"minute 60", {"04:60", "1/12/2006"}, "'04:60' is not a valid time", ""},
        {"minutes and seconds from 60",
         {"13:60:00", "1/12/2006"},
         "'13:60:00' is not a valid time",
         ""},
        {"one minute digit", {"13:5", "1/12/2006"}, "'13:5' is not a valid time", ""},
        {"no minutes", {"13:", "1/12/2006"}, "'13:' is not a valid time", ""},
        {"minutes not digits", {"13:x5", "1/12/2006"}, "'13:x5' is not a valid time", ""},
        {"second minute not a digit", {"13:5x", "1/12/2006"}, "'13:5x' is not a valid time", ""},
        {"hour before a bad minute",
         {"1x:60", "1/12/2006"},
         "'1x' is not a valid integer value",
         ""},
        {"hour beyond an integer",
         {"99999999999:00", "1/12/2006"},
         "'99999999999' is not a valid integer value",
         ""},
        {"day to move not a number",
         {"01:00", "1/1a/2006"},
         "'1a' is not a valid integer value",
         "Hour2 := 20;\r\nMin2 := 00;\r\n"},
        {"day to move missing",
         {"01:00", "1-12-2006"},
         "'..1-12-2006' is not a valid date",
         "Hour2 := 20;\r\nMin2 := 00;\r\n"},
        {"statement after the month",
         {"13:30", "1; Alert(2); M/12/2027"},
         "'1; Alert(2); M' is not a valid integer value",
         "Hour2 := 8;\r\nMin2 := 30;\r\n"},
        {"statement after the day",
         {"13:30", "1/12; Alert(2)/2027"},
         "'12; Alert(2)' is not a valid integer value",
         "Hour2 := 8;\r\nMin2 := 30;\r\n"},
        {"signed day",
         {"13:30", "1/+12/2027"},
         "'+12' is not a valid integer value",
         "Hour2 := 8;\r\nMin2 := 30;\r\n"},
        {"no such day, not moved",
         {"13:30", "2/30/2027"},
         "'30.2.2027' is not a valid date",
         "Hour2 := 8;\r\nMin2 := 30;\r\n"},
        {"day 0 to move",
         {"03:00", "1/0/2027"},
         "'0.1.2027' is not a valid date",
         "Hour2 := 22;\r\nMin2 := 00;\r\n"},
        {"no such month",
         {"01:00", "13/1/2006"},
         "'1.13.2006' is not a valid date",
         "Hour2 := 20;\r\nMin2 := 00;\r\n"},
        {"year not a number",
         {"01:00", "2/01/06a"},
         "'01.2.06a' is not a valid date",
         "Hour2 := 20;\r\nMin2 := 00;\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A good event comes first, to show that its finished block survives the error in the
        // second.
        Texts taken{"13:30", "1/12/2006", "US", "Retail Sales"};
        taken.insert(taken.end(), c.second.begin(), c.second.end());
        taken.insert(taken.end(), {"US", "Later"});
        EventScript script;
        try {
            appendEventScript(script, eventsOf(taken, 4));
            // Reached only when nothing was thrown; without it, a bad text that is accepted could
            // pass as an error case.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &e) {
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
        EXPECT_EQ(script.text, header + first + c.partial);
    }
}

// The description stands inside a { } comment of the script. A closing brace in it would end the
// comment and turn the rest into statements, so braces become parentheses. Line breaks of several
// kinds become one blank each, with CR LF counted as one break, and a tab stays.
TEST(EventScriptTest, CommentsKeepTheirTextInside) {
    const struct {
        const char *name;
        std::string text, written;
    } cases[] = {
        {"plain", "Retail Sales m/m", "Retail Sales m/m"},
        {"braces", "CPI} Alert(3); {", "CPI) Alert(3); ("},
        {"CR LF as one blank", "GDP\r\nEvents2 := H;\r\n{", "GDP Events2 := H; ("},
        {"LF and CR", "a\nb\rc", "a b c"},
        {"VT, FF and NEL",
         "a\vb\fc\xC2\x85"
         "d",
         "a b c d"},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c",
         "a b c"},
        {"what the text box makes paragraphs of",
         "a\xEF\xB7\x90"
         "b\xEF\xB7\x91"
         "c",
         "a b c"},
        {"other characters stay", "\xC5\xA0koda \xE2\x82\xAC\t(x)",
         "\xC5\xA0koda \xE2\x82\xAC\t(x)"},
        {"empty", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commentText(c.text), c.written);
        // Checks that the block really uses the cleaned text, not just that commentText returns
        // it.
        EXPECT_EQ(scriptOf({"13:30", "1/12/2006", "US", c.text}),
                  header + block(1, "8", "30", "1", "12", c.written) + footer);
    }
}

// Covers the plain step within a month, a 30-day month, February with and without a leap day, and
// the change of year.
TEST(DayBeforeTest, CrossesMonthAndYearStarts) {
    EXPECT_EQ(dayBefore({2006, 1, 12}), (CalendarDate{2006, 1, 11}));
    EXPECT_EQ(dayBefore({2006, 3, 1}), (CalendarDate{2006, 2, 28}));
    EXPECT_EQ(dayBefore({2004, 3, 1}), (CalendarDate{2004, 2, 29}));
    EXPECT_EQ(dayBefore({2006, 5, 1}), (CalendarDate{2006, 4, 30}));
    EXPECT_EQ(dayBefore({2007, 1, 1}), (CalendarDate{2006, 12, 31}));
}

} // namespace
} // namespace vantreel

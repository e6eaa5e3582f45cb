// Bytes as a weekly calendar export. Reading never fails but with the
// program's own error; every listed row is a calendar event row whose time is
// a 24-hour clock time or the export's own text, every event of the export is
// either listed or counted, and the conversions hold their forms on any text.
// The same bytes as a kept copy read back only as what they are: a copy that
// reads is stored again byte for byte, and one that keeps a document keeps a
// complete export.
#include "calendar/CalendarEvent.h"
#include "calendar/WeeklyCalendar.h"
#include "calendar/WeeklyFetch.h"
#include "common/Errors.h"
#include "fuzz/XmlTrees.h"
#include "xml/Charset.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

using namespace vantreel;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isClockTime(const std::string &text) {
    return text.size() == 5 && isDigit(text[0]) && isDigit(text[1]) && text[2] == ':' &&
           isDigit(text[3]) && isDigit(text[4]) && text.substr(0, 2) < "24" &&
           text.substr(3) < "60";
}

// Month/day/year of a day of the calendar, without leading zeros but for the
// year's four digits.
bool isDate(const std::string &text) {
    CalendarDate day;
    try {
        day = EventDate(text).calendarDate();
    } catch (const EConvertError &) {
        return false;
    }
    char year[8];
    std::snprintf(year, sizeof year, "%04d", day.year);
    return text == std::to_string(day.month) + "/" + std::to_string(day.day) + "/" + year;
}

// Event elements of the document, counted apart from the reader's conversion.
std::size_t eventsIn(const std::string &bytes) {
    TECXMLParser parser;
    parser.setConvertToUTF8(true); // as the export is read
    std::istringstream in(bytes);
    parser.RootItem().LoadFromLargeStream(in);
    const TXMLItem &root = parser.RootItem();
    std::size_t events = 0;
    for (int i = 0; i < root.ChildCount(); ++i) {
        std::string name(root.Children(i).Name());
        for (char &c : name)
            c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        events += name == "event" ? 1 : 0;
    }
    return events;
}

void checkConversions(const std::string &text) {
    if (const std::optional<std::string> clock = clockTimeOf(text); clock && !isClockTime(*clock))
        fuzz::fail("a clock time out of form: " + *clock);
    if (const std::optional<std::string> date = calendarDateOf(text); date && !isDate(*date))
        fuzz::fail("a date that is no day: " + *date);
    (void)countryCodeOf(text);
    (void)impactOf(text);
}

void checkCopy(const std::string &bytes) {
    const std::optional<WeeklyCopy> copy = parsedCopy(bytes);
    if (!copy)
        return;
    if (!copy->document.empty() && checkedExport(copy->document).shape != ExportShape::Complete)
        fuzz::fail("a kept copy that is no complete export");
    if (parsedCopy(serialisedCopy(*copy)) != copy)
        fuzz::fail("a copy that does not read back as stored");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    checkConversions(bytes);
    checkCopy(bytes);
    (void)checkedExport(bytes);
    WeeklyCalendar calendar;
    try {
        calendar = readWeeklyCalendar(bytes);
    } catch (const EEncodingError &) {
        return 0; // a set nobody knows
    } catch (const Error &error) {
        if (std::string(error.what()).rfind("Not a weekly calendar export: ", 0) != 0)
            fuzz::fail(std::string("unexpected error ") + error.what());
        return 0;
    }
    if (calendar.rows.empty() || calendar.rows[0] != weeklyHeaderRow())
        fuzz::fail("the header row is missing");
    if (calendar.impacts.size() != calendar.rows.size() || calendar.impacts[0] != EventImpact::None)
        fuzz::fail("impacts and rows do not pair up");
    for (std::size_t r = 1; r < calendar.rows.size(); ++r) {
        const std::string &time = calendar.rows[r].caption;
        if (time.find(':') != std::string::npos && !isClockTime(time) && clockTimeOf(time))
            fuzz::fail("a clock time not converted: " + time);
        if (calendar.rows[r].subItems.size() != 5)
            fuzz::fail("a row without five sub-items");
    }
    if (calendar.rows.size() - 1 + calendar.undatedEvents != eventsIn(bytes))
        fuzz::fail("an event was neither listed nor counted");
    return 0;
}

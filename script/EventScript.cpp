/*
 * Writes a chart script as text, one numbered block of assignments and a condition for each event
 * that has a time. appendEventScript sets the order of the pieces and picks addPlatformMoment or
 * addChartMoment for the hour and date, depending on whether a conversion was given. The number
 * ties a block together: Hour1, Min1, Month1 and Day1 are what EventCond1 compares. Pieces go
 * straight into script.text, so an exception leaves the earlier ones there.
 */
#include "script/EventScript.h"

#include "common/Ascii.h"
#include "common/Text.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace vantreel {

namespace {

constexpr std::string_view crLf = "\r\n";

// A piece that already ends in CR LF gets a second one here, which makes the blank line after the
// Point line and after each description's block.
void addPiece(std::string &text, std::string_view piece) {
    text += piece;
    text += crLf;
}

// The minutes come as text so that the caller decides on leading zeros: five past is "05" from
// addPlatformMoment and "5" from addChartMoment.
void addTimePiece(std::string &text, const std::string &n, int hour, std::string_view minutes) {
    addPiece(text, "Hour" + n + " := " + std::to_string(hour) + ";\r\nMin" + n +
                       " := " + std::string(minutes) + ";");
}

void addDatePiece(std::string &text, const std::string &n, std::string_view month,
                  std::string_view day) {
    addPiece(text, "Month" + n + " := " + std::string(month) + ";\r\nDay" + n +
                       " := " + std::string(day) + ";");
}

// Each call overwrites movedDate, so the last moved event wins. addPlatformMoment comes here only
// when the month changes, addChartMoment whenever the date does.
void addMovedDatePiece(EventScript &script, const std::string &n, CalendarDate moved) {
    script.movedDate = moved;
    addDatePiece(script.text, n, std::to_string(moved.month), std::to_string(moved.day));
}

// The condition reads the variables of the same n, so the time and date pieces must come before
// it.
void addDescriptionPiece(std::string &text, const std::string &n, std::string_view description) {
    addPiece(text, "{Description: " + commentText(description) + "}");
    addPiece(text, "EventCond" + n + " := If(Month() = Month" + n + " and DayOfMonth() = Day" + n +
                       " and Hour() = Hour" + n + " and Minute() = Min" + n +
                       ", Point, null);\r\nEvents" + n + " := EventCond" + n + ";\r\n");
}

// The time and date pieces in the platform's own time: five hours back, the
// texts as written unless the hour crossed midnight.
void addPlatformMoment(EventScript &script, const std::string &n, const CalendarEvent &event) {
    // GMT hour 3 gives -2, written as 22 on the day before; hour 5 gives 0 and stays on its day.
    int hour = event.time.hour() - chartHourOffset;
    const bool dayBack = hour < 0;
    if (dayBack)
        hour += 24;
    addTimePiece(script.text, n, hour, event.time.minutes());
    if (!event.hasDate())
        return;
    const EventDate &date = event.date;
    // Read even when the day does not move: it throws for a date that cannot be read, before
    // month() and day() are copied as written.
    const CalendarDate day = date.writableDate();
    // With the day moved back, 1 March changes month and is written from numbers through
    // addMovedDatePiece; 15 March keeps its month text and only the day becomes 14.
    if (!dayBack)
        addDatePiece(script.text, n, date.month(), date.day());
    else if (const CalendarDate before = dayBefore(day); before.month != day.month)
        addMovedDatePiece(script, n, before);
    else
        addDatePiece(script.text, n, date.month(), std::to_string(before.day));
}

// The time and date pieces of an event in a converted chart time.
void addChartMoment(EventScript &script, const std::string &n, const CalendarEvent &event,
                    const ChartTime &chartTime) {
    // The time is read before the date, so a bad time is the error reported.
    const int hour = event.time.hour();
    const int minute = event.time.minute();
    const CalendarMoment gmt{event.date.writableDate(), hour, minute};
    const CalendarMoment chart = chartTime.fromGmt(gmt);
    // Time, date and conversion are done before the first piece is appended, so an error in them
    // leaves no part of this event's block. addPlatformMoment has its time piece written by the
    // time it reads the date.
    addTimePiece(script.text, n, chart.hour, std::to_string(chart.minute));
    if (chart.date == gmt.date)
        addDatePiece(script.text, n, event.date.month(), event.date.day());
    else
        addMovedDatePiece(script, n, chart.date);
}

// One comment line per day that had events without a minute to mark, in the
// order the days first come.
void addUntimedPieces(std::string &text, const std::vector<CalendarEvent> &events) {
    // A vector and not a map, to keep the order of first appearance. Days are told apart by their
    // text, so two spellings of one day would be counted separately.
    std::vector<std::pair<std::string, int>> days;
    for (const CalendarEvent &event : events) {
        if (!isUntimed(event.time))
            continue;
        auto day = std::find_if(days.begin(), days.end(),
                                [&event](const auto &d) { return d.first == event.date.text(); });
        if (day == days.end())
            days.emplace_back(event.date.text(), 1);
        else
            ++day->second;
    }
    for (const auto &[date, count] : days)
        addPiece(text, "{Without a time, not marked: " + std::to_string(count) +
                           (count == 1 ? " event on " : " events on ") + commentText(date) + "}");
}

} // namespace

// addUntimedPieces and appendEventScript both ask this, so an event is either counted or given a
// block. Any other text goes on to event.time.hour(), which reports one it cannot read.
bool isUntimed(const EventTime &time) {
    const std::string_view text = trimmed(time.text());
    return text.empty() || equalsIgnoringCase(text, "All Day") ||
           equalsIgnoringCase(text, "Tentative");
}

std::string commentText(std::string_view text) {
    // Every line break of Unicode, and the two characters the script window
    // turns into paragraph breaks, in UTF-8.
    static constexpr std::string_view lineBreaks[] = {
        "\r\n",     "\r",           "\n",           "\v",           "\f",
        "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"};
    std::string written;
    // Each replacement is a single byte, so the result is never longer than the input.
    written.reserve(text.size());
    while (!text.empty()) {
        // The first match wins, so "\r\n" has to stand before "\r" in the list; otherwise the pair
        // would become two blanks.
        const auto lineBreak = std::ranges::find_if(
            lineBreaks, [text](std::string_view candidate) { return text.starts_with(candidate); });
        if (lineBreak != std::end(lineBreaks)) {
            written += ' ';
            text.remove_prefix(lineBreak->size());
            continue;
        }
        // Copying byte by byte is sound in UTF-8, where no byte of a longer character equals a
        // brace. "a{b}\r\nc" becomes "a(b) c".
        written += text.front() == '{' ? '(' : text.front() == '}' ? ')' : text.front();
        text.remove_prefix(1);
    }
    return written;
}

// Counting in days lets the calendar settle month and year ends: 1 March 2024 gives 29 February, 1
// January gives 31 December of the year before.
CalendarDate dayBefore(CalendarDate date) {
    return CalendarDate::of(std::chrono::sys_days(date.yearMonthDay()) - std::chrono::days(1));
}

void appendEventScript(EventScript &script, const std::vector<CalendarEvent> &events,
                       const ChartTime &chartTime) {
    std::string &text = script.text;
    // An empty function means no conversion; calling it would throw, so addChartMoment is reached
    // only when this is true.
    const bool converted = bool(chartTime.fromGmt);
    addPiece(text, "{--- Copy below this line, this is start of script , Times listed are "
                   "VTtime ---}");
    if (converted)
        addPiece(text, "{Times are chart time: " + commentText(chartTime.zoneName) + "}");
    addUntimedPieces(text, events);
    addPiece(text, "Point := H + (Gap);\r\n");
    int number = 0;
    for (const CalendarEvent &event : events) {
        if (isUntimed(event.time))
            continue;
        // Counts only events that get a block, so the variable names run 1, 2, 3 without gaps
        // where untimed events were skipped.
        const std::string n = std::to_string(++number);
        if (converted)
            addChartMoment(script, n, event, chartTime);
        else
            addPlatformMoment(script, n, event);
        // The country code only chose the event; the script does not use it.
        if (event.hasDescription())
            addDescriptionPiece(text, n, event.description);
    }
    // Reached only when every event could be written; a script stopped by an error has no such end
    // line.
    addPiece(text, "{--- Stop Copy, this is end of script ---}");
}

} // namespace vantreel

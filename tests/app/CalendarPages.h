#pragma once

#include <QByteArray>
#include <string>
#include <vector>

namespace vantreel::test {

// One event as the calendar page lists it, in the page's cell order.
struct PageEvent {
    std::string date, time, code, description, forecast, previous;
};

// The table's heading row, which becomes the first list row that nobody reads.
inline const PageEvent headingRow{"Date", "Time", "Pair", "Description", "Forecast", "Previous"};

// The page's path on the broker's site.
inline const QByteArray calendarTarget = "/resources/calendar/calendar.asp";

// A page whose table lines stand between the two marker comments, with a
// frame line after the start marker and one before the end marker.
inline QByteArray pageWithTable(const std::vector<std::string> &tableLines,
                                const std::string &head = "<title>Economic calendar</title>") {
    std::string page = "<html>\r\n<head>" + head + "</head>\r\n<body>\r\n";
    page += "<!--- START MAIN CONTENT --->\r\n<table class=\"calendar\">\r\n";
    for (const std::string &line : tableLines)
        page += line + "\r\n";
    page += "</table>\r\n<!--- START NEXT-UP NAVIGATION --->\r\n</body>\r\n</html>\r\n";
    return QByteArray::fromStdString(page);
}

// One table line per event, the heading row first.
inline QByteArray calendarPage(const std::vector<PageEvent> &events,
                               const std::string &head = "<title>Economic calendar</title>") {
    std::vector<std::string> lines;
    for (const PageEvent &e : events)
        lines.push_back("<tr><td>" + e.date + "</td><td>" + e.time + "</td><td>" + e.code +
                        "</td><td>" + e.description + "</td><td>" + e.forecast + "</td><td>" +
                        e.previous + "</td></tr>");
    return pageWithTable(lines, head);
}

} // namespace vantreel::test

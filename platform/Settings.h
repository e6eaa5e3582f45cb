#pragma once

#include <QString>

namespace vantreel {

// Everything that is fixed when Vantreel is built: the hosts (scheme and host,
// or the qrc: folder of a site of the compiled-in sample site; no trailing
// slash) behind the program's fixed paths and queries, the author named in the
// about row, where working files and kept copies go and how large a download may be. The
// services object holds them for the windows; tests give it their own values.
struct Settings {
    QString newsHost;           // forex news site: RSS feed and calendar briefing
    QString homeHost;           // the program's home site: events feed, home page
    QString calendarHost;       // broker whose calendar page is imported
    QString portalHost;         // forex portal: upcoming events, newsletters
    QString globalCalendarHost; // global economic calendar
    QString forexFactoryHost;   // ForexFactory's calendar
    QString bizNewsHost;        // business news portal
    QString chartHost;          // broker's chart service
    QString ratesHost;          // interest-rate table
    QString weeklyCalendarUrl;  // whole address of the weekly calendar export
    QString authorName;
    QString authorMail;
    QString workingFolder;        // empty: defaultWorkingFolder()
    QString cacheFolder;          // kept copies; empty: the user's cache folder
    qint64 downloadSizeLimit = 0; // bytes that a feed or calendar download may hold at most

    // The values chosen at build time (the VANTREEL_* CMake cache variables).
    [[nodiscard]] static Settings fromBuild();
};

} // namespace vantreel

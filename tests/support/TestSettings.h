#pragma once

#include "platform/Settings.h"

namespace vantreel::test {

// The weekly calendar export's path on the test server that settingsFor names.
inline const QString weeklyCalendarTarget = QStringLiteral("/ff_calendar_thisweek.xml");

// Settings whose every host is the given one (a local test server) and whose
// working files go to the given folder (kept copies to its "cache"), so no test depends on the
// build's addresses; downloads have the build's size limit.
inline Settings settingsFor(const QString &host, const QString &workingFolder) {
    return Settings{
        .newsHost = host,
        .homeHost = host,
        .calendarHost = host,
        .portalHost = host,
        .globalCalendarHost = host,
        .forexFactoryHost = host,
        .bizNewsHost = host,
        .chartHost = host,
        .ratesHost = host,
        .weeklyCalendarUrl = host + weeklyCalendarTarget,
        .authorName = QStringLiteral("Jan Novák"),
        .authorMail = QStringLiteral("jan@vantreel.example"),
        .workingFolder = workingFolder,
        .cacheFolder = workingFolder + QStringLiteral("/cache"),
        .downloadSizeLimit = Settings::fromBuild().downloadSizeLimit,
    };
}

} // namespace vantreel::test

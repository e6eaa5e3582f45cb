/*
 * Fills a Settings object from the constants of the build, decoding the texts as UTF-8.
 */
#include "platform/Settings.h"

#include "BuildSettings.h"

namespace vantreel {

Settings Settings::fromBuild() {
    // The initializers must keep the order in which Settings declares its members. Both folders
    // stay empty, which selects the default ones, and the limit turns from megabytes into bytes: 5
    // gives 5 * 1024 * 1024 = 5242880.
    return Settings{
        .newsHost = QString::fromUtf8(build::newsHost),
        .homeHost = QString::fromUtf8(build::homeHost),
        .calendarHost = QString::fromUtf8(build::calendarHost),
        .portalHost = QString::fromUtf8(build::portalHost),
        .globalCalendarHost = QString::fromUtf8(build::globalCalendarHost),
        .forexFactoryHost = QString::fromUtf8(build::forexFactoryHost),
        .bizNewsHost = QString::fromUtf8(build::bizNewsHost),
        .chartHost = QString::fromUtf8(build::chartHost),
        .ratesHost = QString::fromUtf8(build::ratesHost),
        .weeklyCalendarUrl = QString::fromUtf8(build::weeklyCalendarUrl),
        .authorName = QString::fromUtf8(build::authorName),
        .authorMail = QString::fromUtf8(build::authorMail),
        .workingFolder = {},
        .cacheFolder = {},
        .downloadSizeLimit = build::downloadLimitMB * 1024 * 1024,
    };
}

} // namespace vantreel

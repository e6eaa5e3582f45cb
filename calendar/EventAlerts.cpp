/*
 * Picks out the events whose warning is due at the time of a check, and builds and prunes the keys
 * that stop a second warning. The check only reads the given keys, so the caller must add those of
 * the alerts it gave before it checks again. Between checks the schedule keeps just the time of
 * the last one.
 */
#include "calendar/EventAlerts.h"

#include <charconv>

namespace vantreel {

using namespace std::chrono;

std::string alertKey(const ImportedEvent &event) {
    // A unit separator cannot stand in a currency or a title of a row.
    const long long instant = event.instant ? event.instant->time_since_epoch().count() : 0;
    return event.currency + '\x1f' + event.title + '\x1f' + std::to_string(instant);
}

std::set<std::string> withoutPastAlerts(const std::set<std::string> &given, sys_seconds now) {
    const long long oldest = (now - days(8)).time_since_epoch().count();
    std::set<std::string> kept;
    for (const std::string &key : given) {
        // The instant is the part after the last separator; a key with no number there is dropped.
        const std::size_t cut = key.rfind('\x1f');
        long long instant = 0;
        const char *first = key.data() + (cut == std::string::npos ? 0 : cut + 1);
        const auto [end, error] = std::from_chars(first, key.data() + key.size(), instant);
        if (error == std::errc() && instant >= oldest)
            kept.insert(key);
    }
    return kept;
}

std::vector<DueAlert> AlertSchedule::check(const std::vector<const ImportedEvent *> &events,
                                           const AlertOptions &options, sys_seconds now,
                                           const std::set<std::string> &given) {
    std::vector<DueAlert> due;
    const std::optional<sys_seconds> previous = lastCheck;
    // Recorded even while alerts are off, so that time spent switched off does not look like a gap
    // between checks.
    lastCheck = now;
    if (!options.enabled)
        return due;
    for (const ImportedEvent *event : events) {
        const bool warns = event->impact == EventImpact::High ||
                           (options.medium && event->impact == EventImpact::Medium);
        if (!warns || !event->instant || now >= *event->instant)
            continue;
        const sys_seconds warnAt = *event->instant - options.lead;
        if (now < warnAt || given.contains(alertKey(*event)))
            continue;
        // With a lead of 15 minutes, an event at 10:00 warns from 9:45. Checks at 9:40 and 9:50
        // make the alert late; a first check at 9:50 does not.
        const bool missed = previous && *previous < warnAt && now - warnAt > lateAfter;
        due.push_back({event, *event->instant - now, missed});
    }
    return due;
}

} // namespace vantreel

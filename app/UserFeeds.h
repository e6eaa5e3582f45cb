#pragma once

#include "feed/Opml.h"
#include "platform/SettingsFile.h"

#include <QString>
#include <vector>

namespace vantreel {

// How often the feed shown in the main list is fetched again, in minutes.
inline constexpr IntSetting feedRefreshMinutes{"Refresh/feedMinutes", 30, 5, 24 * 60};

// The user's own feeds, kept in the settings file's [Feeds] section in the order the user
// gave them; the URL box lists them after its two entries.
[[nodiscard]] std::vector<FeedSubscription> userFeeds(const SettingsFile &file);
void setUserFeeds(SettingsFile &file, const std::vector<FeedSubscription> &feeds);

// The address as a feed list keeps it: trimmed, and a local path as a file: URL.
[[nodiscard]] QString feedAddress(const QString &typed);

// Why the address (as feedAddress gives it) cannot be a feed's, in the user's words; empty
// when it can: an http or https address with a host, or a local file.
[[nodiscard]] QString feedAddressProblem(const QString &address);

} // namespace vantreel

#pragma once

#include "common/ListRow.h"

#include <QByteArray>
#include <QString>
#include <set>
#include <string>
#include <vector>

namespace vantreel {

// What the last load of one feed held, kept in the cache folder
// ($XDG_CACHE_HOME/Vantreel/feeds/, one file per address), so that which entries are new
// survives a restart: the entries' keys (newsRowKeys), those of them still new (not
// selected since they came), the entries themselves for the headlines beside the events, and
// the answer's validators for the next conditional request.
struct KnownEntries {
    bool found = false; // there was a last load
    QByteArray etag;
    QByteArray lastModified;
    std::vector<std::string> keys;
    std::set<std::string> fresh;
    // The entries of the load as newsRows listed them, the feed's own row left out, so
    // that the events find their headlines after a restart without a download.
    ListRows headlines;
};

// The file of the feed at url.
[[nodiscard]] QString knownEntriesPath(const QString &url);

// What the file holds; found is false when there is none or it cannot be read.
[[nodiscard]] KnownEntries readKnownEntries(const QString &url);

// Writes it through a temporary file; false when that fails (the cache is a cache: the
// caller goes on).
bool writeKnownEntries(const QString &url, const KnownEntries &entries);

} // namespace vantreel

#pragma once

#include "calendar/EventHeadlines.h"
#include "common/ListRow.h"
#include "feed/CurrencyWords.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace vantreel {

// A feed's entry as its last load gave it, read for the events it came with.
struct FeedHeadline {
    QString feedName;
    QString title; // plain text
    QString link;  // as the feed wrote it
    TaggedHeadline tagged;
};

// A news row's time (its date as feedDateTime reads it, when it can) and the currencies its
// title and description name.
[[nodiscard]] TaggedHeadline taggedOf(const ListRow &row, const CurrencyTagger &tagger);

// The entries of each feed from its last load (or refresh), in this run or, from the cache,
// in the last, by the feed's address, so that the events find their headlines without
// another download.
class FeedHeadlines {
public:
    // The news rows of the feed's entries, without the feed's own row.
    void setFeed(const QString &address, const QString &name, const ListRows &rows,
                 const CurrencyTagger &tagger);
    [[nodiscard]] bool holds(const QString &address) const { return feeds.contains(address); }
    // The entries of those of the feeds that were loaded, feed by feed in the order given
    // (each once), each feed's in its order.
    [[nodiscard]] std::vector<FeedHeadline> of(const QStringList &addresses) const;

private:
    std::map<QString, std::vector<FeedHeadline>> feeds;
};

} // namespace vantreel

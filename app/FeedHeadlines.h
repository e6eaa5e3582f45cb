#pragma once

#include "app/FeedEntries.h"
#include "calendar/EventHeadlines.h"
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

// An entry's time (its date as read, when it could be) and the currencies its title and
// description name.
[[nodiscard]] TaggedHeadline taggedOf(const FeedEntry &entry, const CurrencyTagger &tagger);

// The entries of each feed from its last load (or refresh) in this run, by the feed's
// address, so that the events find their headlines without another download.
class FeedHeadlines {
public:
    // The entries of a load in the feed's order, the first (the channel's or the feed's
    // own row) left out.
    void setFeed(const QString &address, const QString &name, const std::vector<FeedEntry> &entries,
                 const CurrencyTagger &tagger);
    // The entries of those of the feeds that were loaded, feed by feed in the order given
    // (each once), each feed's in its order.
    [[nodiscard]] std::vector<FeedHeadline> of(const QStringList &addresses) const;

private:
    std::map<QString, std::vector<FeedHeadline>> feeds;
};

} // namespace vantreel

#pragma once

#include "calendar/EventHeadlines.h"
#include "common/ListRow.h"
#include "feed/CurrencyWords.h"

#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

namespace vantreel {

// A feed's entry as its last load gave it, read for the events it came with.
struct FeedHeadline {
    QString feedName;
    QString title; // plain text
    QString link;  // as the feed wrote it
    TaggedHeadline tagged;
};

// The entries of each feed from its last load in this run, by the feed's address, so that
// the events find their headlines without another download.
class FeedHeadlines {
public:
    // The news rows of a load (newsRows, the texts in UTF-8), their first row (the
    // channel's or the feed's own) left out, each entry tagged and its date read.
    void setFeed(const QString &address, const QString &name, const ListRows &rows,
                 const CurrencyTagger &tagger);
    // The entries of those of the feeds that were loaded, feed by feed in the order given
    // (each once), each feed's in its order.
    [[nodiscard]] std::vector<FeedHeadline> of(const QStringList &addresses) const;

private:
    std::map<QString, std::vector<FeedHeadline>> feeds;
};

} // namespace vantreel

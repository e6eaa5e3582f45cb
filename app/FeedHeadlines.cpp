/*
 * Keeps each feed's entries under its address, tagged with time and currencies when they are set,
 * so that collecting them later needs no parsing.
 */
#include "app/FeedHeadlines.h"

#include "app/FeedDates.h"
#include "feed/NewsRows.h"
#include "feed/PlainText.h"

namespace vantreel {

TaggedHeadline taggedOf(const ListRow &row, const CurrencyTagger &tagger) {
    TaggedHeadline tagged;
    const QDateTime time = feedDateTime(QString::fromStdString(dateOf(row)));
    // An unreadable date leaves the time as TaggedHeadline sets it by default; the entry is still
    // kept.
    if (time.isValid())
        tagged.time = std::chrono::sys_seconds(std::chrono::seconds(time.toSecsSinceEpoch()));
    tagged.currencies = tagger.currenciesOf(plainText(row.caption), plainText(descriptionOf(row)));
    return tagged;
}

void FeedHeadlines::setFeed(const QString &address, const QString &name, const ListRows &rows,
                            const CurrencyTagger &tagger) {
    std::vector<FeedHeadline> &headlines = feeds[address];
    // A new load replaces the old entries; with no rows the address stays in the map, so holds()
    // is still true.
    headlines.clear();
    for (const ListRow &row : rows) {
        headlines.push_back({name, QString::fromStdString(plainText(row.caption)),
                             QString::fromStdString(linkOf(row)), taggedOf(row, tagger)});
    }
}

std::vector<FeedHeadline> FeedHeadlines::of(const QStringList &addresses) const {
    std::vector<FeedHeadline> headlines;
    QStringList taken;
    for (const QString &address : addresses) {
        const auto feed = feeds.find(address);
        // Addresses never loaded are passed over, and a repeated one adds nothing.
        if (taken.contains(address) || feed == feeds.end())
            continue;
        taken << address;
        headlines.insert(headlines.end(), feed->second.begin(), feed->second.end());
    }
    return headlines;
}

} // namespace vantreel

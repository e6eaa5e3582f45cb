#include "app/FeedHeadlines.h"

#include "feed/PlainText.h"

namespace vantreel {

TaggedHeadline taggedOf(const FeedEntry &entry, const CurrencyTagger &tagger) {
    TaggedHeadline tagged;
    if (entry.time.isValid())
        tagged.time = std::chrono::sys_seconds(std::chrono::seconds(entry.time.toSecsSinceEpoch()));
    const std::string description =
        entry.row.subItems.empty() ? std::string() : plainText(entry.row.subItems[0]);
    tagged.currencies = tagger.currenciesOf(plainText(entry.row.caption), description);
    return tagged;
}

void FeedHeadlines::setFeed(const QString &address, const QString &name,
                            const std::vector<FeedEntry> &entries, const CurrencyTagger &tagger) {
    std::vector<FeedHeadline> &headlines = feeds[address];
    headlines.clear();
    for (std::size_t at = 1; at < entries.size(); ++at) {
        const ListRow &row = entries[at].row;
        const std::string link = row.subItems.size() > 1 ? row.subItems[1] : std::string();
        headlines.push_back({name, QString::fromStdString(plainText(row.caption)),
                             QString::fromStdString(link), taggedOf(entries[at], tagger)});
    }
}

std::vector<FeedHeadline> FeedHeadlines::of(const QStringList &addresses) const {
    std::vector<FeedHeadline> headlines;
    QStringList taken;
    for (const QString &address : addresses) {
        const auto feed = feeds.find(address);
        if (taken.contains(address) || feed == feeds.end())
            continue;
        taken << address;
        headlines.insert(headlines.end(), feed->second.begin(), feed->second.end());
    }
    return headlines;
}

} // namespace vantreel

#include "app/FeedHeadlines.h"

#include "app/FeedDates.h"
#include "feed/PlainText.h"

namespace vantreel {

TaggedHeadline taggedOf(const ListRow &row, const CurrencyTagger &tagger) {
    TaggedHeadline tagged;
    const QDateTime time = row.subItems.size() > 2
                               ? feedDateTime(QString::fromStdString(row.subItems[2]))
                               : QDateTime();
    if (time.isValid())
        tagged.time = std::chrono::sys_seconds(std::chrono::seconds(time.toSecsSinceEpoch()));
    const std::string description =
        row.subItems.empty() ? std::string() : plainText(row.subItems[0]);
    tagged.currencies = tagger.currenciesOf(plainText(row.caption), description);
    return tagged;
}

void FeedHeadlines::setFeed(const QString &address, const QString &name, const ListRows &rows,
                            const CurrencyTagger &tagger) {
    std::vector<FeedHeadline> &headlines = feeds[address];
    headlines.clear();
    for (const ListRow &row : rows) {
        const std::string link = row.subItems.size() > 1 ? row.subItems[1] : std::string();
        headlines.push_back({name, QString::fromStdString(plainText(row.caption)),
                             QString::fromStdString(link), taggedOf(row, tagger)});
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

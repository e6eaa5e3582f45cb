#include "app/FeedHeadlines.h"

#include "feed/FeedDates.h"
#include "feed/PlainText.h"

namespace vantreel {

void FeedHeadlines::setFeed(const QString &address, const QString &name, const ListRows &rows,
                            const CurrencyTagger &tagger) {
    std::vector<FeedHeadline> &headlines = feeds[address];
    headlines.clear();
    for (std::size_t at = 1; at < rows.size(); ++at) {
        const ListRow &row = rows[at];
        const std::string title = plainText(row.caption);
        const std::string description = row.subItems.empty() ? "" : plainText(row.subItems[0]);
        const std::string &link = row.subItems.size() > 1 ? row.subItems[1] : "";
        const std::string &date = row.subItems.size() > 2 ? row.subItems[2] : "";
        headlines.push_back({name,
                             QString::fromStdString(title),
                             QString::fromStdString(link),
                             {feedDateOf(date), tagger.currenciesOf(title, description)}});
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

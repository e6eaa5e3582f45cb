#pragma once

#include "common/ListRow.h"
#include "platform/SettingsFile.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>
#include <utility>
#include <vector>

namespace vantreel {

// The watched words and phrases ("ECB", "Non-Farm"), and whether a new headline that holds
// one raises a desktop notification.
inline constexpr TextListSetting watchedWordsSetting{"Watch/words"};
inline constexpr BoolSetting watchNotifySetting{"Watch/notify", true};

// One entry of the feed the main list shows.
struct FeedEntry {
    ListRow row;         // as newsRows gave it
    std::string key;     // newsRowKeys: how the next load knows it again
    QDateTime time;      // its date read; invalid when it cannot be read
    bool fresh = false;  // not in the feed's last load, and not selected since
    QString watchedWord; // the watched word its title or description holds; empty: none
};

// The watched words, each made ready once to be found as a whole word (no letter or digit
// right before or after it), letter case ignored; blank ones are left out.
class WatchedWords {
public:
    explicit WatchedWords(const QStringList &words);
    // The first of the words that text holds; empty when it holds none.
    [[nodiscard]] QString in(const QString &text) const;
    // The first that a feed entry's title or description holds, as the list shows them.
    [[nodiscard]] QString inEntry(const ListRow &row) const;

private:
    std::vector<std::pair<QString, QRegularExpression>> patterns;
};

} // namespace vantreel

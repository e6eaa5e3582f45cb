/*
 * Finds the first watched word in a text, with one pattern per word built up front and tried in
 * the order given.
 */
#include "app/FeedEntries.h"

#include "feed/NewsRows.h"
#include "feed/PlainText.h"

#include <QRegularExpression>

namespace vantreel {

WatchedWords::WatchedWords(const QStringList &words) {
    for (const QString &word : words)
        if (const QString trimmed = word.trimmed(); !trimmed.isEmpty())
            patterns.emplace_back(
                trimmed, QRegularExpression(QStringLiteral("(?<![\\w])") +
                                                QRegularExpression::escape(trimmed) +
                                                QStringLiteral("(?![\\w])"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption));
}

QString WatchedWords::in(const QString &text) const {
    for (const auto &[word, pattern] : patterns)
        if (pattern.match(text).hasMatch())
            return word;
    return {};
}

QString WatchedWords::inEntry(const ListRow &row) const {
    // The space keeps the title's last word and the description's first from running into one.
    return in(QString::fromStdString(plainText(row.caption) + ' ' + plainText(descriptionOf(row))));
}

} // namespace vantreel

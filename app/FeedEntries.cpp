#include "app/FeedEntries.h"

#include <QRegularExpression>

namespace vantreel {

QString watchedWordIn(const QString &text, const QStringList &words) {
    for (const QString &word : words) {
        const QString trimmed = word.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QRegularExpression whole(QStringLiteral("(?<![\\w])") +
                                           QRegularExpression::escape(trimmed) +
                                           QStringLiteral("(?![\\w])"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::UseUnicodePropertiesOption);
        if (whole.match(text).hasMatch())
            return trimmed;
    }
    return {};
}

} // namespace vantreel

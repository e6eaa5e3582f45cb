#pragma once

#include <QString>

namespace vantreel::test {

// A menu caption as the menu shows it: the marker of its underlined letter left out, and
// "&&" an ampersand.
inline QString shownCaption(const QString &text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace vantreel::test

#pragma once

#include <QTranslator>

namespace vantreel::test {

// A catalogue that changes every text it is asked for into ‹text›, so that
// whatever passes through the translation system shows, and whatever must not
// is seen to stay as it was.
class BracketingTranslator : public QTranslator {
public:
    QString translate(const char *, const char *source, const char *, int) const override {
        return u'\u2039' + QString::fromUtf8(source) + u'\u203a';
    }
    [[nodiscard]] bool isEmpty() const override { return false; }
};

} // namespace vantreel::test

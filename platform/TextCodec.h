#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <string_view>

namespace vantreel {

// Qt's codecs for the character sets the charset module (xml/Charset.h)
// names. Which set a list shows is the module's answer; here a name Qt's
// codecs do not know (or an empty one) becomes the module's fallback, UTF-8,
// so text decoded and encoded again by the same name keeps its bytes.

// Turns the bytes the program read from outside into text for display.
class TextDecoder {
public:
    explicit TextDecoder(const QByteArray &encoding = {});

    [[nodiscard]] QString operator()(std::string_view bytes);

    // The name in use after the fallback.
    [[nodiscard]] const QByteArray &encoding() const { return encodingName; }

private:
    QByteArray encodingName;
    QStringDecoder decoder;
};

// Turns text shown from a list back into the bytes its rows hold.
class TextEncoder {
public:
    explicit TextEncoder(const QByteArray &encoding);

    [[nodiscard]] std::string operator()(const QString &text);

private:
    QStringEncoder encoder;
};

} // namespace vantreel

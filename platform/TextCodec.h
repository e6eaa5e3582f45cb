#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <string_view>

namespace vantreel {

// Turns the bytes the program read from outside into text for display, by the
// character set the document declared (any name ICU knows: UTF-8, ISO-8859-x,
// windows-125x, ...). An unknown or empty name falls back to UTF-8.
class TextDecoder {
public:
    explicit TextDecoder(const QByteArray &encoding = "UTF-8");

    [[nodiscard]] QString operator()(std::string_view bytes);

    // The name in use after the fallback.
    [[nodiscard]] const QByteArray &encoding() const { return encodingName; }

private:
    QByteArray encodingName;
    QStringDecoder decoder;
};

} // namespace vantreel

#include "platform/HtmlEntityText.h"

#include "xml/HTMLEntities.h"

#include <QByteArray>

namespace vantreel {

namespace {

// Characters after an "&" that a reference may take, its ';' included; a
// longer one stays as written.
constexpr qsizetype longestReference = 12;

bool isCharacter(char32_t codePoint) {
    return codePoint > 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// The reference that Text, following an "&", begins with when it names a
// character; none otherwise.
TCharacterReference referenceAt(QStringView text) {
    // A character beyond Latin-1 becomes '?', which no reference holds.
    const QByteArray bytes = text.left(longestReference).toLatin1();
    const TCharacterReference reference = characterReferenceAt(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return isCharacter(reference.codePoint) ? reference : TCharacterReference{};
}

} // namespace

QString withHtmlEntitiesDecoded(const QString &text) {
    QString decoded;
    decoded.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), at);
        if (amp < 0)
            break;
        decoded += QStringView(text).mid(at, amp - at);
        const TCharacterReference reference = referenceAt(QStringView(text).mid(amp + 1));
        if (reference.size > 0) {
            decoded += QString::fromUcs4(&reference.codePoint, 1);
            at = amp + 1 + static_cast<qsizetype>(reference.size);
        } else {
            decoded += QLatin1Char('&');
            at = amp + 1;
        }
    }
    decoded += QStringView(text).mid(at);
    return decoded;
}

} // namespace vantreel

#include "platform/HtmlEntityText.h"

#include "xml/HTMLEntities.h"

#include <optional>

namespace vantreel {

namespace {

// Longer than any entity name or numeric form that names a character.
constexpr qsizetype longestReference = 12;

bool isCharacter(char32_t codePoint) {
    return codePoint > 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// The value of an ASCII digit in the base, or -1.
int digitValue(QChar digit, int base) {
    const char16_t c = QChar::toLower(digit.unicode());
    const int value = c >= u'0' && c <= u'9'   ? c - u'0'
                      : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                               : -1;
    return value < base ? value : -1;
}

// The code point of "#38" or "#x26", or 0 for none.
char32_t numericCodePoint(QStringView body) {
    const bool hex = body.size() > 1 && QChar::toLower(body[1].unicode()) == u'x';
    const int base = hex ? 16 : 10;
    const QStringView digits = body.mid(hex ? 2 : 1);
    char32_t codePoint = 0;
    for (const QChar digit : digits) {
        const int value = digitValue(digit, base);
        if (value < 0 || codePoint > 0x10FFFF)
            return 0;
        codePoint = codePoint * char32_t(base) + char32_t(value);
    }
    return codePoint;
}

// The character a reference's body (between '&' and ';') names, if any.
std::optional<char32_t> characterOf(QStringView body) {
    const char32_t codePoint = body.startsWith(QLatin1Char('#'))
                                   ? numericCodePoint(body)
                                   : htmlEntityCodePoint(body.toString().toStdString());
    return isCharacter(codePoint) ? std::optional<char32_t>(codePoint) : std::nullopt;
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
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), amp + 1);
        const std::optional<char32_t> character =
            semicolon > amp + 1 && semicolon - amp <= longestReference
                ? characterOf(QStringView(text).mid(amp + 1, semicolon - amp - 1))
                : std::nullopt;
        if (character) {
            decoded += QString::fromUcs4(&*character, 1);
            at = semicolon + 1;
        } else {
            decoded += QLatin1Char('&');
            at = amp + 1;
        }
    }
    decoded += QStringView(text).mid(at);
    return decoded;
}

} // namespace vantreel

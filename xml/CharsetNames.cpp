// What declared names mean: the pages the reader writes references in, the
// labels of saved documents, the set a list shows and the converter's name.

#include "common/Ascii.h"
#include "common/Text.h"
#include "xml/Charset.h"

#include <algorithm>
#include <initializer_list>

namespace vantreel {

namespace {

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> labels) {
    return std::any_of(labels.begin(), labels.end(),
                       [&](std::string_view label) { return equalsIgnoringCase(name, label); });
}

// Whether the name is an encoding name as XML writes it: a letter, then
// letters, digits, '.', '_' and '-'.
bool isEncodingName(std::string_view name) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.empty() || !letter(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

} // namespace

TXMLEncoding encodingFromName(std::string_view name) {
    name = trimmed(name);
    // Labels as browsers know them. Those of ISO-8859-1 and US-ASCII mean
    // windows-1252, as in every browser: documents so labelled use its
    // printable characters at 0x80 to 0x9F (curly quotes, dashes, the euro).
    if (isOneOf(name, {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1",
                       "iso_8859-1", "iso88591", "iso_8859-1:1987", "latin1", "l1", "iso-ir-100",
                       "csisolatin1", "cp819", "ibm819", "us-ascii", "ascii", "ansi_x3.4-1968"}))
        return TXMLEncoding::Windows1252;
    if (isOneOf(name, {"iso-8859-2", "iso8859-2", "iso_8859-2", "iso88592", "iso_8859-2:1987",
                       "latin2", "l2", "iso-ir-101", "csisolatin2"}))
        return TXMLEncoding::ISO8859_2;
    if (isOneOf(name, {"windows-1250", "cp1250", "x-cp1250"}))
        return TXMLEncoding::Windows1250;
    return TXMLEncoding::UTF8;
}

bool namesUTF8(std::string_view name) {
    return isOneOf(trimmed(name), {"utf-8", "utf8"});
}

std::size_t codeUnitSize(std::string_view name) {
    name = trimmed(name);
    if (startsWithIgnoringCase(name, "utf-32") || startsWithIgnoringCase(name, "ucs-4"))
        return 4;
    if (startsWithIgnoringCase(name, "utf-16") || startsWithIgnoringCase(name, "ucs-2"))
        return 2;
    return 1;
}

std::string_view encodingLabel(TXMLEncoding encoding) {
    switch (encoding) {
    case TXMLEncoding::ISO8859_2:
        return "ISO-8859-2";
    case TXMLEncoding::Windows1250:
        return "windows-1250";
    case TXMLEncoding::Windows1252:
        return "windows-1252";
    case TXMLEncoding::UTF8:
        break;
    }
    return "UTF-8";
}

std::string_view savedEncodingName(std::string_view declared) {
    const TXMLEncoding encoding = encodingFromName(declared);
    const std::string_view name = trimmed(declared);
    if (encoding == TXMLEncoding::UTF8 && isEncodingName(name))
        return name;
    return encodingLabel(encoding);
}

std::string displayEncoding(std::string_view declared) {
    const std::string_view name = trimmed(declared);
    if (name.empty())
        return std::string(FallbackDisplayEncoding);
    // The reader's own rule, so the list shows texts as the reader wrote their references.
    if (encodingFromName(name) == TXMLEncoding::Windows1252)
        return std::string(encodingLabel(TXMLEncoding::Windows1252));
    return std::string(name);
}

std::string converterName(std::string_view charset) {
    const std::string_view name = trimmed(charset);
    if (name.empty() || name.find('/') != std::string_view::npos)
        return {};
    if (encodingFromName(name) == TXMLEncoding::Windows1252)
        return "WINDOWS-1252";
    return std::string(name);
}

} // namespace vantreel

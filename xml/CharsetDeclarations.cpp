// Where documents declare their character set: byte-order marks, the XML
// declaration and an HTML page's <meta> tags.

#include "common/Ascii.h"
#include "xml/Charset.h"

namespace vantreel {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Returns text.size() when only blanks remain, so callers test the bound before they index.
std::size_t blanksEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isBlankByte(text[pos]))
        ++pos;
    return pos;
}

// The '/' lets an unquoted value in a self-closed tag end properly: charset=utf-8/ gives "utf-8".
bool isMetaValueEnd(char c) {
    return c == '"' || c == '\'' || c == ';' || c == '>' || c == '/' || isBlankByte(c);
}

// The value after "charset" in one tag: blanks, '=', blanks, an optional
// quote, then the name up to a quote, blank, ';' or the end of the tag.
std::string charsetIn(std::string_view tag) {
    // A "charset" with no '=' after it is passed over. In <meta name="charset" content="text/html;
    // charset=latin2"> the first hit is followed by a quote, so the search goes on and the second
    // gives "latin2".
    for (std::size_t at = findIgnoringCase(tag, "charset"); at != npos;
         at = findIgnoringCase(tag, "charset", at + 1)) {
        std::size_t p = blanksEnd(tag, at + 7);
        if (p == tag.size() || tag[p] != '=')
            continue;
        ++p;
        while (p < tag.size() && (isBlankByte(tag[p]) || tag[p] == '"' || tag[p] == '\''))
            ++p;
        std::size_t end = p;
        while (end < tag.size() && !isMetaValueEnd(tag[end]))
            ++end;
        // An empty value, as in charset="", does not end the search.
        if (end > p)
            return std::string(tag.substr(p, end - p));
    }
    return {};
}

} // namespace

// On false, name keeps what it held. An empty quoted value still counts as named: true, with name
// empty.
bool declaredEncoding(std::string_view declaration, std::string &name) {
    std::size_t pos = findIgnoringCase(declaration, "encoding");
    if (pos == npos)
        return false;
    pos = blanksEnd(declaration, pos + 8);
    if (pos >= declaration.size() || declaration[pos] != '=')
        return false;
    pos = blanksEnd(declaration, pos + 1);
    if (pos >= declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\''))
        return false;
    // The closing quote must be the same character as the opening one.
    const std::size_t end = declaration.find(declaration[pos], pos + 1);
    if (end == npos)
        return false;
    name = declaration.substr(pos + 1, end - pos - 1);
    return true;
}

TCharsetMark charsetMarkOf(std::string_view head) {
    struct Mark {
        std::string_view bytes;
        const char *name;
        std::size_t size; // bytes of a byte-order mark; 0 for the look of "<?"
    };
    using namespace std::string_view_literals;
    // The first match wins, so the longer UTF-32LE mark must precede UTF-16LE: FF FE 00 00 also
    // begins with FF FE. The sv suffix keeps the NUL bytes, at which a plain C string would end.
    static constexpr Mark marks[] = {
        {"\xEF\xBB\xBF"sv, "UTF-8", 3},    {"\xFF\xFE\0\0"sv, "UTF-32LE", 4},
        {"\0\0\xFE\xFF"sv, "UTF-32BE", 4}, {"\xFF\xFE"sv, "UTF-16LE", 2},
        {"\xFE\xFF"sv, "UTF-16BE", 2},     {"<\0\0\0"sv, "UTF-32LE", 0},
        {"\0\0\0<"sv, "UTF-32BE", 0},      {"<\0?\0"sv, "UTF-16LE", 0},
        {"\0<\0?"sv, "UTF-16BE", 0},
    };
    for (const Mark &mark : marks)
        if (head.substr(0, mark.bytes.size()) == mark.bytes)
            return {mark.name, mark.size};

    const std::string_view rest = head.substr(blanksEnd(head, 0));
    if (!equalsIgnoringCase(rest.substr(0, 5), "<?xml"))
        return {};
    std::string name;
    // Cutting at "?>" keeps an "encoding" in the document's content from being read as the
    // declaration's; without "?>" all of rest is searched.
    if (!declaredEncoding(rest.substr(0, rest.find("?>")), name) || codeUnitSize(name) > 1)
        return {};
    return {name, 0};
}

std::string metaCharsetOf(std::string_view page) {
    for (std::size_t at = findIgnoringCase(page, "<meta"); at != npos;
         at = findIgnoringCase(page, "<meta", at + 5)) {
        const std::size_t close = page.find('>', at);
        // A tag that is never closed runs to the end of the page.
        const std::string_view tag = page.substr(at, close == npos ? npos : close - at);
        if (std::string charset = charsetIn(tag); !charset.empty())
            return charset;
    }
    return "windows-1250";
}

} // namespace vantreel

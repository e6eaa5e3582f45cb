#include "xml/XMLCharset.h"

#include "common/Ascii.h"
#include "common/Text.h"
#include "xml/XMLEncoding.h"
#include "xml/XMLErrors.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <optional>

namespace vantreel {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Enough of a document's start for a declaration with generous blanks.
constexpr std::size_t HeadSize = 1024;

bool startsWith(std::string_view S, std::string_view Prefix) {
    return S.substr(0, Prefix.size()) == Prefix;
}

bool isUTF8Name(std::string_view Name) {
    const std::string_view name = trimmed(Name);
    return equalsIgnoringCase(name, "UTF-8") || equalsIgnoringCase(name, "UTF8");
}

// A set whose characters take two or four bytes each, so its declaration
// cannot stand in single bytes.
bool isWideName(std::string_view Name) {
    const std::string_view name = trimmed(Name);
    return startsWithIgnoringCase(name, "UTF-16") || startsWithIgnoringCase(name, "UTF-32") ||
           startsWithIgnoringCase(name, "UCS-2") || startsWithIgnoringCase(name, "UCS-4");
}

// Bytes of one code unit of the set: what to skip past a unit it does not define.
std::size_t unitSize(std::string_view Name) {
    if (startsWithIgnoringCase(Name, "UTF-32") || startsWithIgnoringCase(Name, "UCS-4"))
        return 4;
    if (startsWithIgnoringCase(Name, "UTF-16") || startsWithIgnoringCase(Name, "UCS-2"))
        return 2;
    return 1;
}

struct IconvClose {
    void operator()(iconv_t Handle) const noexcept { iconv_close(Handle); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

Converter openConverter(std::string_view Charset) {
    const std::string name(trimmed(Charset));
    // The converter reads suffixes such as "//IGNORE" from a name; a document's
    // label is only ever a name.
    const bool plain = !name.empty() && name.find('/') == std::string::npos;
    const std::string from = encodingFromName(name) == TXMLEncoding::Windows1252 && plain
                                 ? std::string("WINDOWS-1252")
                                 : name;
    iconv_t handle = plain ? iconv_open("UTF-8", from.c_str()) : reinterpret_cast<iconv_t>(-1);
    if (handle == reinterpret_cast<iconv_t>(-1))
        throw EEncodingError(std::string(Charset));
    return Converter(handle);
}

// What each byte of a single-byte set is in UTF-8, asked of the converter
// once per conversion: a table lookup is several times faster than the
// converter's own loop.
struct ByteTable {
    std::array<std::array<char, 4>, 256> utf8;
    std::array<unsigned char, 256> size;
};

// The table of the converter's set, or nothing when the set is not one byte
// a character with ASCII as it is (a byte alone may begin a longer sequence,
// or a byte below 128 means something else).
std::optional<ByteTable> byteTableOf(iconv_t Handle) {
    ByteTable table;
    for (unsigned value = 0; value < 256; ++value) {
        iconv(Handle, nullptr, nullptr, nullptr, nullptr);
        char byte = static_cast<char>(value);
        char *in = &byte;
        std::size_t inLeft = 1;
        char *out = table.utf8[value].data();
        std::size_t outLeft = table.utf8[value].size();
        if (iconv(Handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno != EILSEQ)
                return std::nullopt;
            std::memcpy(table.utf8[value].data(), "\xEF\xBF\xBD", 3);
            outLeft = 1;
        }
        table.size[value] = static_cast<unsigned char>(4 - outLeft);
        if (value < 0x80 && (table.size[value] != 1 || table.utf8[value][0] != byte))
            return std::nullopt;
    }
    iconv(Handle, nullptr, nullptr, nullptr, nullptr);
    return table;
}

// Whether the eight bytes at P are all ASCII.
bool asciiBlock(const char *P) {
    std::uint64_t block;
    std::memcpy(&block, P, sizeof block);
    return (block & 0x8080808080808080ull) == 0;
}

std::string throughTable(std::string_view Bytes, const ByteTable &Table) {
    // The size first, so the result is written once, in place.
    const char *const begin = Bytes.data();
    const char *const end = begin + Bytes.size();
    std::size_t size = 0;
    for (const char *from = begin; from < end;) {
        if (end - from >= 8 && asciiBlock(from)) {
            size += 8;
            from += 8;
        } else {
            size += Table.size[static_cast<unsigned char>(*from++)];
        }
    }
    std::string out(size + 3, '\0'); // a character's four bytes are copied at once
    char *to = out.data();
    for (const char *from = begin; from < end;) {
        if (end - from >= 8 && asciiBlock(from)) {
            std::memcpy(to, from, 8);
            to += 8;
            from += 8;
            continue;
        }
        const auto value = static_cast<unsigned char>(*from++);
        std::memcpy(to, Table.utf8[value].data(), 4);
        to += Table.size[value];
    }
    out.resize(size);
    return out;
}

} // namespace

bool declaredEncoding(std::string_view Declaration, std::string &Name) {
    constexpr std::string_view key = "ENCODING";
    std::size_t pos = npos;
    for (std::size_t i = 0; i + key.size() <= Declaration.size() && pos == npos; ++i) {
        std::size_t k = 0;
        while (k < key.size() && asciiUpper(Declaration[i + k]) == key[k])
            ++k;
        if (k == key.size())
            pos = i + key.size();
    }
    if (pos == npos)
        return false;
    auto skipBlanks = [&] {
        while (pos < Declaration.size() && isBlankByte(Declaration[pos]))
            ++pos;
    };
    skipBlanks();
    if (pos >= Declaration.size() || Declaration[pos] != '=')
        return false;
    ++pos;
    skipBlanks();
    if (pos >= Declaration.size() || (Declaration[pos] != '"' && Declaration[pos] != '\''))
        return false;
    const std::size_t end = Declaration.find(Declaration[pos], pos + 1);
    if (end == npos)
        return false;
    Name = Declaration.substr(pos + 1, end - pos - 1);
    return true;
}

TCharsetMark charsetMarkOf(std::string_view Head) {
    struct Mark {
        std::string_view bytes;
        const char *name;
        std::size_t size; // bytes of a byte-order mark; 0 for the look of "<?"
    };
    using namespace std::string_view_literals;
    static constexpr Mark marks[] = {
        {"\xEF\xBB\xBF"sv, "UTF-8", 3},    {"\xFF\xFE\0\0"sv, "UTF-32LE", 4},
        {"\0\0\xFE\xFF"sv, "UTF-32BE", 4}, {"\xFF\xFE"sv, "UTF-16LE", 2},
        {"\xFE\xFF"sv, "UTF-16BE", 2},     {"<\0\0\0"sv, "UTF-32LE", 0},
        {"\0\0\0<"sv, "UTF-32BE", 0},      {"<\0?\0"sv, "UTF-16LE", 0},
        {"\0<\0?"sv, "UTF-16BE", 0},
    };
    for (const Mark &mark : marks)
        if (startsWith(Head, mark.bytes))
            return {mark.name, mark.size};

    std::size_t start = 0;
    while (start < Head.size() && isBlankByte(Head[start]))
        ++start;
    const std::string_view rest = Head.substr(start);
    if (!startsWithIgnoringCase(rest, "<?xml"))
        return {};
    std::string name;
    if (!declaredEncoding(rest.substr(0, rest.find("?>")), name) || isWideName(name))
        return {};
    return {name, 0};
}

namespace {

// The length of the well-formed UTF-8 sequence at P, which has Left bytes; 0
// when none begins there (a stray byte, an overlong form, a surrogate, a code
// point past U+10FFFF, or a sequence cut off).
std::size_t sequenceLength(const unsigned char *P, std::size_t Left) {
    const unsigned char c = P[0];
    std::size_t length;
    char32_t least; // the smallest code point of that length, against overlong forms
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (length > Left)
        return 0;
    char32_t code = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((P[k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (P[k] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// The bytes with every byte that begins no well-formed sequence made U+FFFD.
// The C library's converter passes the five- and six-byte forms of old UTF-8
// through from a set it reads as UTF-8, which no reader after it expects.
std::string repairedUTF8(std::string_view Bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(Bytes.data());
    std::string out;
    out.reserve(Bytes.size());
    for (std::size_t i = 0; i < Bytes.size();) {
        const std::size_t length = sequenceLength(p + i, Bytes.size() - i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(Bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

} // namespace

bool isValidUTF8(std::string_view Bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(Bytes.data());
    const std::size_t n = Bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Eight bytes of ASCII at a time, the common case.
        if (i + 8 <= n) {
            std::uint64_t block;
            std::memcpy(&block, p + i, sizeof block);
            if ((block & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t length = sequenceLength(p + i, n - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string convertedToUTF8(std::string_view Bytes, std::string_view Charset) {
    const Converter converter = openConverter(Charset);
    if (const std::optional<ByteTable> table = byteTableOf(converter.get()))
        return throughTable(Bytes, *table);
    const std::size_t unit = unitSize(Charset);
    std::string out;
    // Three bytes of UTF-8 a byte is the most any set needs; growing covers the rest.
    out.resize(Bytes.size() * 3 + 16);
    char *in = const_cast<char *>(Bytes.data());
    std::size_t inLeft = Bytes.size();
    std::size_t written = 0;
    while (inLeft > 0) {
        char *to = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t done = iconv(converter.get(), &in, &inLeft, &to, &outLeft);
        written = out.size() - outLeft;
        if (done != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG || outLeft < 3) {
            out.resize(out.size() * 2);
            continue;
        }
        // A sequence the set does not define, or one cut off by the end.
        out.replace(written, 3, "\xEF\xBF\xBD");
        written += 3;
        const std::size_t skip = std::min(unit, inLeft);
        in += skip;
        inLeft -= skip;
    }
    out.resize(written);
    return isValidUTF8(out) ? out : repairedUTF8(out);
}

bool readAsUTF8(std::istream &Stream, std::string &UTF8) {
    const std::istream::pos_type start = Stream.tellg();
    std::string bytes(HeadSize, '\0');
    Stream.read(bytes.data(), static_cast<std::streamsize>(HeadSize));
    if (Stream.bad())
        throw EReadError();
    bytes.resize(static_cast<std::size_t>(Stream.gcount()));
    const TCharsetMark mark = charsetMarkOf(bytes);
    if (mark.markSize == 0 && isUTF8Name(mark.name) && start != std::istream::pos_type(-1)) {
        Stream.clear();
        if (Stream.seekg(start))
            return false;
    }
    // The rest in large blocks; a byte at a time would cost more than the conversion.
    constexpr std::size_t block = 1 << 16;
    while (Stream) {
        const std::size_t held = bytes.size();
        bytes.resize(held + block);
        Stream.read(bytes.data() + held, static_cast<std::streamsize>(block));
        bytes.resize(held + static_cast<std::size_t>(Stream.gcount()));
    }
    if (Stream.bad())
        throw EReadError();
    const std::string_view body = std::string_view(bytes).substr(mark.markSize);
    if (isUTF8Name(mark.name) || (mark.name.empty() && isValidUTF8(body)))
        UTF8.assign(body);
    else
        UTF8 = convertedToUTF8(body, mark.name.empty() ? "windows-1252" : mark.name);
    return true;
}

} // namespace vantreel

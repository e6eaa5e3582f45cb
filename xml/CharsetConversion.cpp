// Reading documents of any character set into UTF-8 through the C library's iconv.

#include "xml/Charset.h"
#include "xml/ECXMLTokenizer.h"
#include "xml/XMLErrors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <optional>

namespace vantreel {

namespace {

// Enough of a document's start for a declaration with generous blanks.
constexpr std::size_t headSize = 1024;

struct IconvClose {
    void operator()(iconv_t handle) const noexcept { iconv_close(handle); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

Converter openConverter(std::string_view charset) {
    const std::string name = converterName(charset);
    iconv_t handle =
        name.empty() ? reinterpret_cast<iconv_t>(-1) : iconv_open("UTF-8", name.c_str());
    if (handle == reinterpret_cast<iconv_t>(-1))
        throw EEncodingError(std::string(charset));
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
std::optional<ByteTable> byteTableOf(iconv_t handle) {
    ByteTable table;
    for (unsigned value = 0; value < 256; ++value) {
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        char byte = static_cast<char>(value);
        char *in = &byte;
        std::size_t inLeft = 1;
        char *out = table.utf8[value].data();
        std::size_t outLeft = table.utf8[value].size();
        if (iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno != EILSEQ)
                return std::nullopt;
            std::memcpy(table.utf8[value].data(), "\xEF\xBF\xBD", 3);
            outLeft = 1;
        }
        table.size[value] = static_cast<unsigned char>(4 - outLeft);
        if (value < 0x80 && (table.size[value] != 1 || table.utf8[value][0] != byte))
            return std::nullopt;
    }
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    return table;
}

// Whether the eight bytes at p are all ASCII.
bool isAsciiBlock(const char *p) {
    std::uint64_t block;
    std::memcpy(&block, p, sizeof block);
    return (block & 0x8080808080808080ull) == 0;
}

std::string throughTable(std::string_view bytes, const ByteTable &table) {
    // The size first, so the result is written once, in place.
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    std::size_t size = 0;
    for (const char *from = begin; from < end;) {
        if (end - from >= 8 && isAsciiBlock(from)) {
            size += 8;
            from += 8;
        } else {
            size += table.size[static_cast<unsigned char>(*from++)];
        }
    }
    std::string out(size + 3, '\0'); // a character's four bytes are copied at once
    char *to = out.data();
    for (const char *from = begin; from < end;) {
        if (end - from >= 8 && isAsciiBlock(from)) {
            std::memcpy(to, from, 8);
            to += 8;
            from += 8;
            continue;
        }
        const auto value = static_cast<unsigned char>(*from++);
        std::memcpy(to, table.utf8[value].data(), 4);
        to += table.size[value];
    }
    out.resize(size);
    return out;
}

// The length of the well-formed UTF-8 sequence at p, which has left bytes; 0
// when none begins there (a stray byte, an overlong form, a surrogate, a code
// point past U+10FFFF, or a sequence cut off).
std::size_t sequenceLength(const unsigned char *p, std::size_t left) {
    const unsigned char c = p[0];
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
    if (length > left)
        return 0;
    char32_t code = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (p[k] & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// The bytes with every byte that begins no well-formed sequence made U+FFFD.
// The C library's converter passes the five- and six-byte forms of old UTF-8
// through from a set it reads as UTF-8, which no reader after it expects.
std::string repairedUTF8(std::string_view bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(p + i, bytes.size() - i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

} // namespace

bool isValidUTF8(std::string_view bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Eight bytes of ASCII at a time, the common case.
        if (i + 8 <= n && isAsciiBlock(bytes.data() + i)) {
            i += 8;
            continue;
        }
        const std::size_t length = sequenceLength(p + i, n - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string convertedToUTF8(std::string_view bytes, std::string_view charset) {
    const Converter converter = openConverter(charset);
    if (const std::optional<ByteTable> table = byteTableOf(converter.get()))
        return throughTable(bytes, *table);
    const std::size_t unit = codeUnitSize(charset);
    std::string out;
    // Three bytes of UTF-8 a byte is the most any set needs; growing covers the rest.
    out.resize(bytes.size() * 3 + 16);
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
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

bool readAsUTF8(std::istream &stream, std::string &utf8) {
    const std::istream::pos_type start = stream.tellg();
    std::string bytes(headSize, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(headSize));
    if (stream.bad())
        throw EReadError();
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    const TCharsetMark mark = charsetMarkOf(bytes);
    if (mark.markSize == 0 && namesUTF8(mark.name) && start != std::istream::pos_type(-1)) {
        stream.clear();
        if (stream.seekg(start))
            return false;
    }
    appendRestOf(stream, bytes);
    const std::string_view body = std::string_view(bytes).substr(mark.markSize);
    if (namesUTF8(mark.name) || (mark.name.empty() && isValidUTF8(body)))
        utf8.assign(body);
    else
        utf8 = convertedToUTF8(body, mark.name.empty() ? encodingLabel(TXMLEncoding::Windows1252)
                                                       : mark.name);
    return true;
}

} // namespace vantreel

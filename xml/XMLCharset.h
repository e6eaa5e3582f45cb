#pragma once

#include "common/Errors.h"

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace vantreel {

// "Unknown character set: %s": a document names a set no converter knows.
class EEncodingError : public Error {
public:
    explicit EEncodingError(const std::string &Name) : Error("Unknown character set: " + Name) {}
};

// The encoding an XML declaration names ('<?xml version="1.0" encoding="..."?>',
// either quote); false when it names none.
bool declaredEncoding(std::string_view Declaration, std::string &Name);

// What the first bytes of a document tell of its character set.
struct TCharsetMark {
    // "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE" or "UTF-32BE" from a
    // byte-order mark or from how "<?" is written, else the name the XML
    // declaration gives; empty when neither tells.
    std::string name;
    // Bytes of the byte-order mark, which belong to no character.
    std::size_t markSize = 0;
};

// The character set of a document from its first bytes: its byte-order mark,
// else the look of its declaration in UTF-16 or UTF-32, else the encoding its
// declaration names. A declaration of UTF-16 or UTF-32 in bytes that are
// neither tells nothing.
[[nodiscard]] TCharsetMark charsetMarkOf(std::string_view Head);

// Whether the bytes are well-formed UTF-8.
[[nodiscard]] bool isValidUTF8(std::string_view Bytes);

// The bytes, written in the named character set, in UTF-8. ISO-8859-1,
// Latin-1 and US-ASCII are read as windows-1252, as browsers read them. A
// byte sequence the set does not define becomes U+FFFD. Throws EEncodingError
// for a name the converter (the C library's iconv) does not know.
[[nodiscard]] std::string convertedToUTF8(std::string_view Bytes, std::string_view Charset);

// Reads a document from the stream's current position for tokenizing as
// UTF-8: its set is that of charsetMarkOf, else UTF-8 when the bytes are valid
// UTF-8, else windows-1252. Returns false, with the stream put back where it
// was and UTF8 untouched, when the document says it is UTF-8 and has no mark,
// so it can be read as it is; otherwise fills UTF8 with the whole document in
// UTF-8, without its byte-order mark. Throws EEncodingError for an unknown
// set, EReadError when the stream fails.
bool readAsUTF8(std::istream &Stream, std::string &UTF8);

} // namespace vantreel

#pragma once

// Every character-set decision of the program: what a declared name means,
// where a document declares its set, which converter reads it into UTF-8, and
// which set a list shows a document's bytes in. The Qt side only maps these
// answers onto Qt's codecs (platform/TextCodec.h).

#include "common/Errors.h"

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace vantreel {

// ---- What a declared name means ----

// The character set that character references of a document are decoded into.
// The reader keeps texts as bytes; it needs the set only to write a referenced
// character in the document's own bytes.
enum class TXMLEncoding { UTF8, ISO8859_2, Windows1250, Windows1252 };

// The set named by an XML declaration's encoding (letter case and surrounding
// blanks ignored): the single-byte pages the reader knows by their usual
// labels, windows-1252 also for ISO-8859-1, Latin-1 and US-ASCII (as browsers
// read them), UTF-8 for every other name and for none.
[[nodiscard]] TXMLEncoding encodingFromName(std::string_view name);

// Whether the name is UTF-8's own ("UTF-8" or "UTF8", letter case and
// surrounding blanks ignored): bytes so labelled are read as they are.
[[nodiscard]] bool namesUTF8(std::string_view name);

// Bytes of one code unit of the named set: 4 for UTF-32 and UCS-4, 2 for
// UTF-16 and UCS-2 (any byte order; letter case and surrounding blanks
// ignored), else 1. A set of wider units cannot be declared in single bytes,
// and a unit the set does not define is skipped whole.
[[nodiscard]] std::size_t codeUnitSize(std::string_view name);

// The usual label of the set: "UTF-8", "ISO-8859-2", "windows-1250" or "windows-1252".
[[nodiscard]] std::string_view encodingLabel(TXMLEncoding encoding);

// The encoding a saved document declares when its bytes are not all ASCII:
// the set the loaded document's texts were read in. A set the reader knows
// goes by its usual label (ISO-8859-1 is read as windows-1252, and references
// were decoded into it); any other well-formed name is the document's own, as
// written, since its bytes are kept as they are; a tree built in memory, a
// document that named none and one whose name is malformed are in UTF-8.
[[nodiscard]] std::string_view savedEncodingName(std::string_view declared);

// The character set to show a document's bytes in, from the name its XML
// declaration gives: UTF-8 when none is given, windows-1252 for the labels
// that browsers read as windows-1252 (ISO-8859-1, Latin-1, US-ASCII and their
// aliases), any other name as given.
[[nodiscard]] std::string displayEncoding(std::string_view declared);

// The set a list shows bytes in when the one it is given is empty or unknown
// to the codecs.
inline constexpr std::string_view FallbackDisplayEncoding = "UTF-8";

// The name the converter (the C library's iconv) is asked for to read the
// named set: WINDOWS-1252 for every label encodingFromName reads as
// windows-1252, else the name without surrounding blanks. Empty, which no
// converter takes, for an empty name and for one holding '/': the converter
// reads suffixes such as "//IGNORE" from a name, and a label is only ever a name.
[[nodiscard]] std::string converterName(std::string_view charset);

// ---- Where a document declares its set ----

// The encoding an XML declaration names ('<?xml version="1.0" encoding="..."?>',
// either quote); false when it names none.
bool declaredEncoding(std::string_view declaration, std::string &name);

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
[[nodiscard]] TCharsetMark charsetMarkOf(std::string_view head);

// The character set an HTML page declares in a <meta> tag (its charset
// attribute, or the charset parameter of its content attribute), as
// written; "windows-1250" when it declares none.
[[nodiscard]] std::string metaCharsetOf(std::string_view page);

// ---- Writing a character in a set ----

// Appends the character with this code point in the encoding's bytes. Returns
// false, appending nothing, when the encoding cannot hold it (the NUL, a
// surrogate, anything beyond U+10FFFF, or a character missing from a page).
bool appendCodePoint(std::string &out, char32_t codePoint, TXMLEncoding encoding);

// The same into out, which has room for four bytes: returns the number of
// bytes written, 0 when the encoding cannot hold the character.
std::size_t encodeCodePoint(char *out, char32_t codePoint, TXMLEncoding encoding);

// ---- Reading a set as UTF-8 ----

inline constexpr const char *unknownCharsetText = VANTREEL_TEXT("Unknown character set: %1");

// "Unknown character set: %s": a document names a set no converter knows.
class EEncodingError : public Error {
public:
    explicit EEncodingError(const std::string &name)
        : Error(UserText{unknownCharsetText, {name}}) {}
};

// Whether the bytes are well-formed UTF-8.
[[nodiscard]] bool isValidUTF8(std::string_view bytes);

// The bytes, written in the named character set, in UTF-8, read by the
// converter named by converterName. A byte sequence the set does not define
// becomes U+FFFD. Throws EEncodingError for a name the converter does not know.
[[nodiscard]] std::string convertedToUTF8(std::string_view bytes, std::string_view charset);

// Reads a document from the stream's current position for tokenizing as
// UTF-8: its set is that of charsetMarkOf, else UTF-8 when the bytes are valid
// UTF-8, else windows-1252. Returns false, with the stream put back where it
// was and utf8 untouched, when the document says it is UTF-8 and has no mark,
// so it can be read as it is; otherwise fills utf8 with the whole document in
// UTF-8, without its byte-order mark. Throws EEncodingError for an unknown
// set, EReadError when the stream fails.
bool readAsUTF8(std::istream &stream, std::string &utf8);

} // namespace vantreel

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantreel {

// The character set that character references of a document are decoded into.
// The reader keeps texts as bytes; it needs the set only to write a referenced
// character in the document's own bytes.
enum class TXMLEncoding { UTF8, ISO8859_2, Windows1250, Windows1252 };

// The set named by an XML declaration's encoding (letter case and surrounding
// blanks ignored): the single-byte pages the reader knows by their usual
// labels, windows-1252 also for ISO-8859-1, Latin-1 and US-ASCII (as browsers
// read them), UTF-8 for every other name and for none.
[[nodiscard]] TXMLEncoding encodingFromName(std::string_view Name);

// The usual label of the set: "UTF-8", "ISO-8859-2", "windows-1250" or "windows-1252".
[[nodiscard]] std::string_view encodingLabel(TXMLEncoding Encoding);

// Appends the character with this code point in the encoding's bytes. Returns
// false, appending nothing, when the encoding cannot hold it (the NUL, a
// surrogate, anything beyond U+10FFFF, or a character missing from a page).
bool appendCodePoint(std::string &Out, char32_t CodePoint, TXMLEncoding Encoding);

// The same into Out, which has room for four bytes: returns the number of
// bytes written, 0 when the encoding cannot hold the character.
std::size_t encodeCodePoint(char *Out, char32_t CodePoint, TXMLEncoding Encoding);

} // namespace vantreel

#pragma once

// Entity decoding and encoding of texts and attribute values.

#include "xml/Charset.h"

#include <string>
#include <string_view>

namespace vantreel {

// Decodes "<br/>" into CR LF, the entities "&lt;", "&gt;", "&quot;", "&apos;"
// and "&amp;", and character references "&#N;" and "&#xH;" and the named
// entities of HTML 4.01 ("&eacute;", "&rsquo;", ...) into the bytes of the
// encoding, all in one left-to-right pass (so "&amp;lt;" gives "&lt;"). A
// malformed reference, an unknown name, or a character the encoding cannot
// hold stays as written.
[[nodiscard]] std::string XMLDecode(std::string_view S, TXMLEncoding encoding = TXMLEncoding::UTF8);

// Encodes "&", "<", ">" and the double quote as entities and CR LF as "<br/>".
[[nodiscard]] std::string XMLEncode(std::string_view S);

} // namespace vantreel

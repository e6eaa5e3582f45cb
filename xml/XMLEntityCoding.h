#pragma once

// The reader's own entry points to entity decoding and encoding, which write
// into a text being built instead of returning a new one.

#include "xml/Charset.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantreel {

// Writes S decoded as XMLDecode does to out, "<br/>" turned into CR LF only
// when lineBreaks is set, and returns the number of bytes written. No
// reference and no "<br/>" is shorter than what it stands for, so S's size is
// room enough.
std::size_t decodeInto(char *out, std::string_view S, TXMLEncoding encoding, bool lineBreaks);

// Appends S encoded as XMLEncode does.
void appendEncoded(std::string &out, std::string_view S);

} // namespace vantreel

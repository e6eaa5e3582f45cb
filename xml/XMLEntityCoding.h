#pragma once

// The reader's own entry points to entity decoding and encoding, which append
// to a text being built instead of returning a new one.

#include "xml/Charset.h"

#include <string>
#include <string_view>

namespace vantreel {

// Appends S decoded as XMLDecode does, "<br/>" turned into CR LF only when
// LineBreaks is set.
void appendDecoded(std::string &Out, std::string_view S, TXMLEncoding Encoding, bool LineBreaks);

// Appends S encoded as XMLEncode does.
void appendEncoded(std::string &Out, std::string_view S);

} // namespace vantreel

#include "common/Text.h"
#include "feed/NewsRows.h"
#include "xml/XMLEncoding.h"

namespace vantreel {

std::string displayEncoding(std::string_view declared) {
    const std::string_view name = trimmed(declared);
    if (name.empty())
        return "UTF-8";
    // The reader's own rule, so the list shows texts as the reader wrote their references.
    if (encodingFromName(name) == TXMLEncoding::Windows1252)
        return "windows-1252";
    return std::string(name);
}

} // namespace vantreel

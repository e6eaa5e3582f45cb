#include "common/Text.h"
#include "feed/NewsRows.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vantreel {

namespace {

// The labels that browsers decode as windows-1252, because documents that
// carry them really use its printable characters in 0x80-0x9F.
constexpr std::array<std::string_view, 17> windows1252Labels = {
    "ansi_x3.4-1968", "ascii",           "cp1252",     "cp819",     "csisolatin1",
    "ibm819",         "iso-8859-1",      "iso-ir-100", "iso8859-1", "iso88591",
    "iso_8859-1",     "iso_8859-1:1987", "l1",         "latin1",    "us-ascii",
    "windows-1252",   "x-cp1252",
};

} // namespace

std::string displayEncoding(std::string_view declared) {
    const std::string_view name = trimmed(declared);
    if (name.empty())
        return "UTF-8";
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (std::find(windows1252Labels.begin(), windows1252Labels.end(), lower) !=
        windows1252Labels.end())
        return "windows-1252";
    return std::string(name);
}

} // namespace vantreel

/*
 * Trims byte texts and writes lines to a file. Trimming only narrows the view, so the result is
 * valid only as long as the caller's text.
 */
#include "common/Text.h"

#include "common/Ascii.h"
#include "common/Errors.h"

#include <fstream>

namespace vantreel {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlankByte(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankByte(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isBlank(std::string_view text) {
    return trimmed(text).empty();
}

void saveLinesCrLf(const std::string &path, const std::vector<std::string> &lines) {
    // Binary mode keeps the written CR LF from being translated again.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw EFCreateError(path);
    for (const std::string &line : lines)
        out << line << "\r\n";
    // Writes are buffered, so a full disk may show only after the flush.
    out.flush();
    if (!out)
        throw EFCreateError(path);
}

} // namespace vantreel

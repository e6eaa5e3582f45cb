/*
 * Trims blank bytes off views of text without copying, and writes lines to a file through C's
 * streams, turning a failed step into an exception that carries the path and the system's reason.
 */
#include "common/Text.h"

#include "common/Ascii.h"
#include "common/Errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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
    // C's streams keep the system's reason in errno, which the error names.
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> out(std::fopen(path.c_str(), "wb"),
                                                               &std::fclose);
    if (!out)
        throw EFCreateError(path, std::strerror(errno));
    for (const std::string &line : lines)
        if (std::fwrite(line.data(), 1, line.size(), out.get()) != line.size() ||
            std::fwrite("\r\n", 1, 2, out.get()) != 2)
            throw EFWriteError(path, std::strerror(errno));
    // The writes above may only have filled the stream's buffer, so a full disk can first show
    // here. The deleter that closes the stream drops its result, so this comes before it.
    if (std::fflush(out.get()) != 0)
        throw EFWriteError(path, std::strerror(errno));
}

} // namespace vantreel

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// Removes the leading and trailing bytes whose code is 32 or less; bytes from
// 128 up (the no-break space of a single-byte page among them) are kept.
[[nodiscard]] std::string_view trimmed(std::string_view text);

// True when nothing but bytes of code 32 or less is in the text.
[[nodiscard]] bool isBlank(std::string_view text);

// Writes the lines to the file, each followed by CR LF, replacing the file.
// Throws EFCreateError when the file cannot be created and EFWriteError when it
// cannot be written, each with the system's reason.
void saveLinesCrLf(const std::string &path, const std::vector<std::string> &lines);

} // namespace vantreel

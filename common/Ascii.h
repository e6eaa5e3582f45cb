#pragma once

#include <cstddef>
#include <string_view>

namespace vantreel {

// ASCII rules of the whole program: which bytes are blank and how letter case
// is ignored. Only 'A' to 'Z' and 'a' to 'z' have a case; bytes from 128 up
// are kept as they are, whatever the locale.

// A byte of code 32 or less is blank; bytes from 128 up (the no-break space
// of a single-byte page among them) are not.
[[nodiscard]] constexpr bool isBlankByte(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// The byte with an ASCII lower-case letter made upper case.
[[nodiscard]] constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The byte with an ASCII upper-case letter made lower case.
[[nodiscard]] constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the texts are equal, letter case of both ignored.
[[nodiscard]] bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Whether a comes before b, both upper-cased and compared as unsigned bytes.
[[nodiscard]] bool lessIgnoringCase(std::string_view a, std::string_view b);

// Position of the first occurrence of Pattern in Text, letter case of both
// ignored; std::string_view::npos when there is none.
[[nodiscard]] std::size_t findIgnoringCase(std::string_view text, std::string_view pattern);

} // namespace vantreel

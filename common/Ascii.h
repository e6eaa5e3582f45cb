#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vantreel {

// The ASCII rules of the whole program: which bytes are blank and how letter
// case is ignored. Only 'A' to 'Z' and 'a' to 'z' have a case, whatever the
// locale; bytes from 128 up are kept as they are.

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

// Whether two bytes are the same, letter case ignored.
[[nodiscard]] constexpr bool equalsIgnoringCase(char a, char b) {
    return asciiUpper(a) == asciiUpper(b);
}

// Whether the texts are equal, letter case of both ignored.
[[nodiscard]] constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return equalsIgnoringCase(x, y);
           });
}

// Whether Text begins with Prefix, letter case of both ignored.
[[nodiscard]] constexpr bool startsWithIgnoringCase(std::string_view text,
                                                    std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Whether a comes before b, both upper-cased and compared as unsigned bytes.
[[nodiscard]] constexpr bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(asciiUpper(x)) <
               static_cast<unsigned char>(asciiUpper(y));
    });
}

// Position of the first occurrence of Pattern in Text from From on, letter
// case of both ignored; std::string_view::npos when there is none.
[[nodiscard]] constexpr std::size_t
findIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from = 0) {
    if (from > text.size())
        return std::string_view::npos;
    const auto found =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), pattern.begin(),
                    pattern.end(), [](char x, char y) { return equalsIgnoringCase(x, y); });
    if (found == text.end() && !pattern.empty())
        return std::string_view::npos;
    return static_cast<std::size_t>(found - text.begin());
}

} // namespace vantreel

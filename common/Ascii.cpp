/*
 * Compares, orders and searches byte texts with ASCII letters folded to upper case on the fly, so
 * no changed copy of either text is made.
 */
#include "common/Ascii.h"

#include <algorithm>

namespace vantreel {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads b for the whole length of a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiUpper(x) == asciiUpper(y);
           });
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Unsigned comparison puts bytes from 128 up after ASCII even where char is signed.
        return static_cast<unsigned char>(asciiUpper(x)) <
               static_cast<unsigned char>(asciiUpper(y));
    });
}

std::size_t findIgnoringCase(std::string_view text, std::string_view pattern) {
    const auto found = std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                                   [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
    // An empty pattern matches at 0, even in an empty text, where that is also the end.
    if (found == text.end() && !pattern.empty())
        return std::string_view::npos;
    return static_cast<std::size_t>(found - text.begin());
}

} // namespace vantreel

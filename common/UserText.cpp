/*
 * Fills numbered placeholders in one pass over the pattern, from left to right, copying the other
 * bytes.
 */
#include "common/UserText.h"

namespace vantreel {

std::string UserText::text() const {
    return withArguments(pattern, arguments);
}

std::string withArguments(std::string_view pattern, const std::vector<std::string> &arguments) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        // Only one digit is read, so "%10" is the first argument followed by '0'. With a single
        // argument "%1 of %2" keeps its "%2", as index 1 is past the end.
        if (c == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' &&
            pattern[at + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[at + 1] - '1');
            if (index < arguments.size()) {
                // An argument is put in once, never read for placeholders of its own.
                text += arguments[index];
                ++at;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace vantreel

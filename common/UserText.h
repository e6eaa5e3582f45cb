#pragma once

#include <string>
#include <string_view>
#include <vector>

// Marks a text that the user reads, so that lupdate puts it into the catalogues
// (scripts/update-translations.sh); it stands for the text itself. Code without
// Qt marks its texts so and leaves their translation to the window that shows them.
#define VANTREEL_TEXT(text) text

namespace vantreel {

// A text in the program's own words made where it cannot be translated: a
// pattern marked VANTREEL_TEXT, with %1 to %9 standing for its arguments, and the
// arguments (names, numbers, downloaded bytes), which are data and never
// translated, unless textArguments says an argument is a marked text itself.
// The window that shows it translates the pattern (platform/Translation.h);
// text() is the source text.
struct UserText {
    const char *pattern = "";
    std::vector<std::string> arguments;
    // Bit i set: arguments[i] is a marked text, translated like the pattern.
    unsigned textArguments = 0;

    [[nodiscard]] std::string text() const;
};

// pattern with each %1 to %9 replaced by its argument, arguments[0] for %1; a
// placeholder without an argument, and every other '%', stay as they are.
[[nodiscard]] std::string withArguments(std::string_view pattern,
                                        const std::vector<std::string> &arguments);

} // namespace vantreel

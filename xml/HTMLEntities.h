#pragma once

#include <cstddef>
#include <string_view>

namespace vantreel {

// HTML's character references, as the XML reader and the list views decode them.

// The code point of an HTML 4.01 entity name ("eacute", "rsquo", "nbsp", ...),
// letter case significant; 0 for a name HTML 4.01 does not define.
[[nodiscard]] char32_t htmlEntityCodePoint(std::string_view Name);

// A character reference as it stands after its "&".
struct TCharacterReference {
    // The code point it gives; 0x110000 for a number beyond U+10FFFF. A number
    // may give what is no character (0, a surrogate): its reader decides.
    char32_t codePoint = 0;
    // Bytes it takes after the "&", its ";" included; 0 when there is none.
    std::size_t size = 0;
};

// The reference Text begins with: a decimal "#38;", a hexadecimal "#x26;" or
// "#X26;", or an HTML 4.01 entity name and ";" ("eacute;"). A reference
// without digits, without its ";" right after them or the name, or with a
// name HTML 4.01 does not define is none.
[[nodiscard]] TCharacterReference characterReferenceAt(std::string_view Text);

} // namespace vantreel

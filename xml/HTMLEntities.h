#pragma once

#include <string_view>

namespace vantreel {

// The code point of an HTML 4.01 entity name ("eacute", "rsquo", "nbsp", ...),
// letter case significant; 0 for a name HTML 4.01 does not define.
[[nodiscard]] char32_t htmlEntityCodePoint(std::string_view Name);

} // namespace vantreel

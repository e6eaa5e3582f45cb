#pragma once

#include <string>
#include <string_view>

namespace vantreel {

// A feed text as the list shows it in its title and description cells: the
// text of the HTML it may hold, in UTF-8. Tags and comments are removed
// (script and style elements with their content), a tag that ends a block
// (a paragraph, a line break, a list item, a table cell, ...) leaves a blank,
// entities and character references are decoded, and every run of blanks and
// line breaks becomes one space, none at either end. A "<" that opens no tag
// of HTML ("a < b", "<EUR>") stays text.
[[nodiscard]] std::string plainText(std::string_view markup);

} // namespace vantreel

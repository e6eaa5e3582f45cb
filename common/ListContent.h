#pragma once

#include "common/ListRow.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// How the bytes of a cell are turned into the bytes shown, before decoding.
using CellConversion = std::function<std::string(std::string_view)>;

// What a list shows, as one value: the rows and how their bytes read.
struct ListContent {
    ListRows rows;
    // The character set of the rows' bytes; one the display does not know reads as UTF-8.
    std::string encoding;
    // The cells are HTML text (a web page's), shown with their entities decoded: "&nbsp;"
    // as a blank, "&amp;" as "&". The rows keep their bytes.
    bool htmlText = false;
    // Turns the bytes of the cells of convertedColumns (0 the caption, c the sub-item
    // c - 1) into those shown; none shows every cell as it is.
    CellConversion conversion;
    std::vector<int> convertedColumns;
};

} // namespace vantreel

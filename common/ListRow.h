#pragma once

#include <string>
#include <vector>

namespace vantreel {

// One row of a report list: a caption and its own list of sub-items. The
// number of sub-items differs by kind of row (news rows have three, calendar
// rows five) and readers rely on it, so rows are not forced into a fixed grid.
// Texts are bytes as they came from outside; they are decoded only for display.
struct ListRow {
    std::string caption;
    std::vector<std::string> subItems;

    friend bool operator==(const ListRow &, const ListRow &) = default;
};

using ListRows = std::vector<ListRow>;

} // namespace vantreel

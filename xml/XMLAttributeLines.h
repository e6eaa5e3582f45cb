#pragma once

// Tags and attribute lines ("name=value") as the tree builder, the attribute
// list and the writer read them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// TagName without a copy: a view into TagText.
std::string_view tagNameView(std::string_view TagText);

// The part of the line before its first "="; empty without one.
std::string_view nameOfLine(std::string_view line);

// Lines grouped by name, letter case ignored, for "the first line with that
// name" without a scan per look-up. Only lines with "=" have a name to be found by.
struct NameGroups {
    explicit NameGroups(const std::vector<std::string> &lines);

    // The group a line of this name would be found in: its own for a line with
    // "=", the group of the empty name for one without.
    [[nodiscard]] int groupFor(std::size_t line) const {
        return groupOf[line] >= 0 ? groupOf[line] : emptyName;
    }

    // The first line of the group still standing, -1 when none.
    [[nodiscard]] int first(int group) const {
        if (group < 0)
            return -1;
        const std::size_t g = static_cast<std::size_t>(group);
        return front[g] < end[g] ? order[front[g]] : -1;
    }

    // The group's first line is gone; the next one takes its place.
    void dropFirst(int group) { ++front[static_cast<std::size_t>(group)]; }

    std::vector<int> order;   // lines with "=", by name, in line order within a name
    std::vector<int> groupOf; // start in order of the line's group; -1 without "="
    std::vector<std::size_t> front, end;
    int emptyName = -1;
};

} // namespace vantreel

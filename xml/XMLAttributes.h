#pragma once

// The attribute list of an item, and how a tag's text is read into one.

#include "xml/Charset.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// The attributes of an element: one line per attribute, its name, "=" and its
// value; lines without "=" may stand among them. Unsorted; names are found
// without regard to letter case.
class TXMLAttributes {
public:
    // Number of lines.
    [[nodiscard]] int count() const { return static_cast<int>(attributeLines.size()); }

    // The line at Index as stored. Throws EListError when Index is out of range.
    [[nodiscard]] const std::string &strings(int Index) const;

    // The part of the line at Index before its first "="; empty without one.
    [[nodiscard]] std::string_view names(int Index) const;

    // The value after the "=" of the first line with that name; empty when none.
    [[nodiscard]] std::string values(std::string_view Name) const;

    // Index of the first line with that name, -1 when none. A line without "="
    // has no name.
    [[nodiscard]] int IndexOfName(std::string_view Name) const;

    // Appends a line as given.
    void add(std::string line) { attributeLines.push_back(std::move(line)); }

    // Removes every line.
    void Clear() { attributeLines.clear(); }

    // All lines in order.
    [[nodiscard]] const std::vector<std::string> &lines() const { return attributeLines; }

private:
    friend void ParseAttributes(std::string_view, TXMLAttributes &, TXMLEncoding);
    std::vector<std::string> attributeLines;
};

// The element name in a tag's text: what follows "<" up to the first space, or
// up to the first "/" when there is no space, or up to the last byte.
[[nodiscard]] std::string TagName(std::string_view TagText);

// Replaces List with the attributes of the tag: split at spaces outside double
// quotes, one pair of double quotes taken off values longer than two
// characters, values decoded by XMLDecode into the document's encoding, lines
// with empty values dropped. Of lines that share a name (letter case ignored)
// the first keeps its value, read once, under the last one's spelling of the
// name; the later ones stay as written.
void ParseAttributes(std::string_view TagText, TXMLAttributes &List,
                     TXMLEncoding encoding = TXMLEncoding::UTF8);

} // namespace vantreel

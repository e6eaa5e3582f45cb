// The attribute list of an item and how a tag's text is read into it.

#include "xml/XMLAttributes.h"

#include "common/Ascii.h"
#include "common/Errors.h"
#include "xml/XMLAttributeLines.h"
#include "xml/XMLCoding.h"

#include <algorithm>

namespace vantreel {

namespace {

// Turns a tag's text into "name=value" lines and looks values up in them by name, letter case
// ignored. ParseAttributes marks the spaces outside quotes as line breaks, has splitLines cut
// there, and uses NameGroups to reach the first standing line of a name while it unquotes and
// decodes values in place. The look-ups scan the stored lines each time, so no index has to be
// kept in step with them.
constexpr std::size_t npos = std::string_view::npos;

// Splits like a string list given a text: CR LF, a lone CR or a lone LF ends a
// line, and a break at the very end makes no empty last line.
std::vector<std::string> splitLines(std::string_view Text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < Text.size()) {
        const std::size_t start = i;
        while (i < Text.size() && Text[i] != '\r' && Text[i] != '\n')
            ++i;
        lines.emplace_back(Text.substr(start, i - start));
        // Two tests in a row, so CR LF ends one line but LF CR ends two: "a\n\rb" gives "a", ""
        // and "b".
        if (i < Text.size() && Text[i] == '\r')
            ++i;
        if (i < Text.size() && Text[i] == '\n')
            ++i;
    }
    return lines;
}

} // namespace

std::string_view nameOfLine(std::string_view line) {
    const std::size_t eq = line.find('=');
    return eq == npos ? std::string_view() : line.substr(0, eq);
}

NameGroups::NameGroups(const std::vector<std::string> &lines) : groupOf(lines.size(), -1) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('=') != npos)
            order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return lessIgnoringCase(nameOfLine(lines[static_cast<std::size_t>(a)]),
                                nameOfLine(lines[static_cast<std::size_t>(b)]));
    });
    front.resize(order.size());
    end.resize(order.size());
    for (std::size_t start = 0; start < order.size();) {
        const std::string_view name = nameOfLine(lines[static_cast<std::size_t>(order[start])]);
        std::size_t stop = start + 1;
        while (stop < order.size() &&
               equalsIgnoringCase(nameOfLine(lines[static_cast<std::size_t>(order[stop])]), name))
            ++stop;
        for (std::size_t k = start; k < stop; ++k)
            groupOf[static_cast<std::size_t>(order[k])] = static_cast<int>(start);
        front[start] = start;
        end[start] = stop;
        if (name.empty())
            emptyName = static_cast<int>(start);
        start = stop;
    }
}

const std::string &TXMLAttributes::strings(int Index) const {
    if (Index < 0 || Index >= count())
        throw EListError(Index);
    return attributeLines[static_cast<std::size_t>(Index)];
}

std::string_view TXMLAttributes::names(int Index) const {
    return nameOfLine(strings(Index));
}

int TXMLAttributes::IndexOfName(std::string_view Name) const {
    for (std::size_t i = 0; i < attributeLines.size(); ++i) {
        const std::size_t eq = attributeLines[i].find('=');
        if (eq != npos &&
            equalsIgnoringCase(std::string_view(attributeLines[i]).substr(0, eq), Name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string TXMLAttributes::values(std::string_view Name) const {
    const int i = IndexOfName(Name);
    if (i < 0)
        return {};
    const std::string &line = attributeLines[static_cast<std::size_t>(i)];
    // IndexOfName matches only lines with "=", so find succeeds here. Later "=" belong to the
    // value: "x=y=z" gives "y=z".
    return line.substr(line.find('=') + 1);
}

std::string_view tagNameView(std::string_view TagText) {
    const std::string_view t = TagText.substr(std::min<std::size_t>(1, TagText.size()));
    // One pass for both: tags are short, most of them a name alone.
    std::size_t slash = npos;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == ' ')
            return t.substr(0, i);
        // Only noted, as a space further on still wins: "<a/b c>" gives "a/b", "<br/>" gives "br".
        // With neither, the last byte is dropped as the ">".
        if (t[i] == '/' && slash == npos)
            slash = i;
    }
    return t.substr(0, slash != npos ? slash : t.empty() ? 0 : t.size() - 1);
}

std::string TagName(std::string_view TagText) {
    return std::string(tagNameView(TagText));
}

void ParseAttributes(std::string_view TagText, TXMLAttributes &List, TXMLEncoding encoding) {
    List.attributeLines.clear();
    const std::size_t space = TagText.find(' ');
    if (space == npos)
        return;
    std::size_t close = TagText.find('>');
    if (close != npos && close >= 1 && TagText[close - 1] == '/')
        --close;
    if (close == npos || close <= space + 1)
        return;

    // Spaces outside double quotes separate attributes.
    std::string t(TagText.substr(space + 1, close - space - 1));
    std::string separated;
    separated.reserve(t.size() + 8);
    bool quoted = false;
    for (const char c : t) {
        if (c == '"')
            quoted = !quoted;
        if (c == ' ' && !quoted)
            separated += "\r\n";
        else
            separated += c;
    }
    std::vector<std::string> lines = splitLines(separated);

    // Each line is visited once and acts on the first line still standing with
    // its name: that line's value is unquoted and decoded at its first such
    // visit, and an empty one drops it for the next line of the name. Later
    // visits only give it their own spelling of the name. So every value is
    // read once, however often its name repeats, and the first value wins.
    NameGroups groups(lines);
    std::vector<bool> dropped(lines.size(), false);
    std::vector<bool> decoded(lines.size(), false);
    std::vector<std::string_view> finalName(lines.size());
    std::vector<std::string> values(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int group = groups.groupFor(i);
        const int first = groups.first(group);
        if (first < 0)
            continue; // an empty value for a name no line has changes nothing
        const std::size_t f = static_cast<std::size_t>(first);
        if (!decoded[f]) {
            std::string_view value = std::string_view(lines[f]).substr(lines[f].find('=') + 1);
            if (value.size() > 2) {
                if (value.front() == '"')
                    value.remove_prefix(1);
                if (value.back() == '"')
                    value.remove_suffix(1);
            }
            values[f] = XMLDecode(value, encoding);
            if (values[f].empty()) {
                dropped[f] = true;
                groups.dropFirst(group);
                continue;
            }
            decoded[f] = true;
        }
        finalName[f] = nameOfLine(lines[i]);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (dropped[i])
            continue;
        if (decoded[i]) {
            std::string line;
            line.reserve(finalName[i].size() + 1 + values[i].size());
            line.append(finalName[i]).append(1, '=').append(values[i]);
            List.attributeLines.push_back(std::move(line));
        } else {
            List.attributeLines.push_back(std::move(lines[i]));
        }
    }
}

} // namespace vantreel

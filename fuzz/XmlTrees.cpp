/*
 * Compares XML trees and rewrites them into a form that survives saving and loading. Both
 * comparisons share one iterative walk and differ only in the predicate they hand it. The
 * rewriting sends names, texts and attribute values through small bytewise helpers, so a plain
 * tree that still comes back different points to a broken property.
 */
#include "fuzz/XmlTrees.h"

#include "common/Text.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace vantreel::fuzz {

// Aborts instead of throwing, so the fuzzer records the input as a crash and no catch on the way
// can swallow it.
void fail(const std::string &what) {
    std::fprintf(stderr, "property broken: %s\n", what.c_str());
    std::abort();
}

namespace {

// Walks two trees side by side without recursion; Same compares one pair.
template <class Same> bool walk(const TXMLItem &first, const TXMLItem &second, Same same) {
    std::vector<std::pair<const TXMLItem *, const TXMLItem *>> pending{{&first, &second}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (!same(*a, *b) || a->Name() != b->Name() ||
            a->Attributes().lines() != b->Attributes().lines() ||
            a->ChildCount() != b->ChildCount())
            return false;
        // The counts are equal here, so one index fits both trees.
        for (int i = 0; i < a->ChildCount(); ++i)
            pending.emplace_back(&a->Children(i), &b->Children(i));
    }
    return true;
}

// ASCII only: a two-byte UTF-8 letter becomes "__" in plainName.
bool isNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == ':' || c == '-';
}

std::string plainName(std::string_view Name) {
    std::string name(Name);
    for (char &c : name)
        if (!isNameByte(c))
            c = '_';
    return name.empty() ? "x" : name;
}

// Control bytes become '_', and so does a space after a space.
std::string plainValue(std::string_view written) {
    std::string value(written);
    // Each byte is judged against its neighbour as already rewritten: three spaces become space,
    // '_', space, since the third now follows '_'.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 32 || c == 127 || (c == ' ' && i > 0 && value[i - 1] == ' '))
            value[i] = '_';
    }
    return value;
}

// Trims after plainValue, so at most one space is cut at either end: two spaces and "a" give "_a".
std::string plainText(std::string_view Text) {
    std::string text = plainValue(Text);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string lower(std::string_view S) {
    std::string lower(S);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

bool sameShape(const TXMLItem &a, const TXMLItem &b) {
    return walk(a, b, [](const TXMLItem &, const TXMLItem &) { return true; });
}

bool sameTree(const TXMLItem &a, const TXMLItem &b) {
    return walk(a, b, [](const TXMLItem &x, const TXMLItem &y) { return x.Text() == y.Text(); });
}

void makePlain(TXMLItem &root) {
    std::vector<TXMLItem *> pending{&root};
    while (!pending.empty()) {
        TXMLItem &item = *pending.back();
        pending.pop_back();
        item.setName(plainName(item.Name()));
        item.setText(plainText(item.Text()));
        TXMLAttributes plain;
        std::set<std::string> names;
        for (const std::string &line : item.Attributes().lines()) {
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos || eq == 0)
                continue;
            const std::string name = plainName(line.substr(0, eq));
            const std::string value = plainValue(std::string_view(line).substr(eq + 1));
            // Names are compared after renaming, which can make two names one, and without ASCII
            // case; the first wins. An empty value is dropped before its name is recorded, so
            // "A=", "a=1", "A=2" leave only "a=1".
            if (value.empty() || !names.insert(lower(name)).second)
                continue;
            plain.add(name + "=" + value);
        }
        // Assigned after the loop, which still reads the old lines.
        item.Attributes() = plain;
        for (int i = 0; i < item.ChildCount(); ++i)
            pending.push_back(&item.Children(i));
    }
    if (root.ChildCount() == 0 && isBlank(root.Text()))
        root.setText("x");
}

// A quote would close the quoted address, and "?>" would end the instruction.
std::string plainStyleSheet(const std::string &StyleSheet) {
    std::string plain = plainValue(StyleSheet);
    for (char &c : plain)
        if (c == '"' || c == '?')
            c = '_';
    return plain;
}

} // namespace vantreel::fuzz

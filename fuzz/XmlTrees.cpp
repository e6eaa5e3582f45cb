/*
 * Compares two XML trees and rewrites a tree or a stylesheet address into a plain form. Both
 * comparisons share one walk and differ only in an extra check on each pair. The rewriting passes
 * names, texts and values through small helpers that return new strings, and MakePlain stores the
 * results in the tree. Items wait on an explicit stack, so a deep tree uses heap memory rather
 * than call stack.
 */
#include "fuzz/XmlTrees.h"

#include "common/Text.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace vantreel::fuzz {

void Fail(const std::string &What) {
    std::fprintf(stderr, "property broken: %s\n", What.c_str());
    std::abort();
}

namespace {

// Walks two trees side by side without recursion; Same compares one pair.
template <class Same> bool Walk(const TXMLItem &A, const TXMLItem &B, Same same) {
    std::vector<std::pair<const TXMLItem *, const TXMLItem *>> pending{{&A, &B}};
    while (!pending.empty()) {
        // Copies the two pointers, since pop_back destroys the stack's own pair.
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (!same(*a, *b) || a->Name() != b->Name() ||
            a->Attributes().lines() != b->Attributes().lines() ||
            a->ChildCount() != b->ChildCount())
            return false;
        // The child counts are equal here, so each index is valid in both items.
        for (int i = 0; i < a->ChildCount(); ++i)
            pending.emplace_back(&a->Children(i), &b->Children(i));
    }
    return true;
}

bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == ':' || c == '-';
}

std::string PlainName(std::string_view Name) {
    std::string name(Name);
    for (char &c : name)
        if (!IsNameByte(c))
            c = '_';
    return name.empty() ? "x" : name;
}

// Control bytes become '_', and so does a space after a space.
std::string PlainValue(std::string_view Value) {
    std::string value(Value);
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Without the cast, bytes above 127 would be negative where char is signed and count as
        // control bytes.
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // Looks at the already rewritten previous byte, so three spaces become space, underscore,
        // space.
        if (c < 32 || c == 127 || (c == ' ' && i > 0 && value[i - 1] == ' '))
            value[i] = '_';
    }
    return value;
}

std::string PlainText(std::string_view Text) {
    // Runs before the trimming, so two leading spaces leave an underscore that stays: "  a "
    // becomes "_a".
    std::string text = PlainValue(Text);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Lower(std::string_view S) {
    std::string lower(S);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

bool SameShape(const TXMLItem &A, const TXMLItem &B) {
    return Walk(A, B, [](const TXMLItem &, const TXMLItem &) { return true; });
}

bool SameTree(const TXMLItem &A, const TXMLItem &B) {
    return Walk(A, B, [](const TXMLItem &a, const TXMLItem &b) { return a.Text() == b.Text(); });
}

void MakePlain(TXMLItem &Root) {
    std::vector<TXMLItem *> pending{&Root};
    while (!pending.empty()) {
        TXMLItem &item = *pending.back();
        pending.pop_back();
        item.setName(PlainName(item.Name()));
        item.setText(PlainText(item.Text()));
        TXMLAttributes plain;
        std::set<std::string> names;
        for (const std::string &line : item.Attributes().lines()) {
            // Splits at the first '=', so "a=b=c" has the value "b=c".
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos || eq == 0)
                continue;
            const std::string name = PlainName(line.substr(0, eq));
            const std::string value = PlainValue(std::string_view(line).substr(eq + 1));
            // The first usable line wins among names equal after cleaning and lowercasing, such as
            // "A b" and "a_b". An empty value is tested first and so does not claim its name.
            if (value.empty() || !names.insert(Lower(name)).second)
                continue;
            plain.add(name + "=" + value);
        }
        item.Attributes() = plain;
        for (int i = 0; i < item.ChildCount(); ++i)
            pending.push_back(&item.Children(i));
    }
    // Judged after the walk, on the cleaned text.
    if (Root.ChildCount() == 0 && isBlank(Root.Text()))
        Root.setText("x");
}

std::string PlainStyleSheet(const std::string &StyleSheet) {
    std::string plain = PlainValue(StyleSheet);
    for (char &c : plain)
        if (c == '"' || c == '?')
            c = '_';
    return plain;
}

} // namespace vantreel::fuzz

#pragma once

#include "xml/ECXMLParser.h"

#include <string>

namespace vantreel::fuzz {

// Stops the run with a message when a property does not hold.
[[noreturn]] void fail(const std::string &what);

// Same names and attribute lines, and the same children, all the way down;
// texts are not compared.
[[nodiscard]] bool sameShape(const TXMLItem &a, const TXMLItem &b);

// Same names, attribute lines, texts and children, all the way down.
[[nodiscard]] bool sameTree(const TXMLItem &a, const TXMLItem &b);

// Rewrites a loaded tree into one that saving and loading give back exactly:
// names of name bytes only, no control bytes or double spaces, texts without
// blanks at their ends, one attribute per name, a root that is not empty.
void makePlain(TXMLItem &root);

// The same for a stylesheet address.
[[nodiscard]] std::string plainStyleSheet(const std::string &StyleSheet);

} // namespace vantreel::fuzz

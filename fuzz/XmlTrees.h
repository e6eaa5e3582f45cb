#pragma once

#include "xml/ECXMLParser.h"

#include <string>

namespace vantreel::fuzz {

// Stops the run with a message when a property does not hold.
[[noreturn]] void Fail(const std::string &What);

// Same names and attribute lines, and the same children, all the way down;
// texts are not compared.
[[nodiscard]] bool SameShape(const TXMLItem &A, const TXMLItem &B);

// Same names, attribute lines, texts and children, all the way down.
[[nodiscard]] bool SameTree(const TXMLItem &A, const TXMLItem &B);

// Rewrites a loaded tree into one that saving and loading give back exactly:
// names of name bytes only, no control bytes or double spaces, texts without
// blanks at their ends, one attribute per name, a root that is not empty.
void MakePlain(TXMLItem &Root);

// The same for a stylesheet address.
[[nodiscard]] std::string PlainStyleSheet(const std::string &StyleSheet);

} // namespace vantreel::fuzz

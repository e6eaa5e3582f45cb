#pragma once

#include "xml/ECXMLParser.h"

#include <string>
#include <string_view>

namespace vantreel {

// The vocabularies whose elements a feed is read from: RSS (no namespace,
// RSS 0.90 and RSS 1.0), Atom (0.3 and 1.0) and Dublin Core (elements and
// terms).
enum class Vocabulary { Rss, Atom, DublinCore };

// Whether the element is the vocabulary's element of that local name. A
// prefixed name counts when its prefix is bound to one of the vocabulary's
// namespaces on the element or above it ("dc", "dcterms", "atom" and "rss"
// mean their usual namespaces when the document binds them nowhere). An
// unprefixed name counts for RSS and Atom whatever the default namespace is,
// as those feeds are read without one; for Dublin Core only under its own.
// RSS names ignore letter case; Atom and Dublin Core names do not.
[[nodiscard]] bool isElement(const TXMLItem &element, Vocabulary vocabulary,
                             std::string_view localName);

// The first child that is the vocabulary's element of that local name;
// nullptr when none is. The tree is only read.
[[nodiscard]] const TXMLItem *childElement(const TXMLItem &parent, Vocabulary vocabulary,
                                           std::string_view localName);

// An attribute's value without the quotes the reader leaves on it: single
// quotes, and an empty pair of double quotes.
[[nodiscard]] std::string attributeValue(const TXMLItem &element, std::string_view name);

// All text of the element and its descendants in document order, the pieces
// joined with CR LF as the reader joins the pieces of one element: the whole
// title of "Foo <em>bar</em> baz" written unescaped. Without recursion, so
// any depth can be read.
[[nodiscard]] std::string wholeText(const TXMLItem &element);

// A link as feed readers take it: without the blanks, tabs and line breaks (bytes of code 32
// or less) and the no-break spaces (U+00A0, U+2007 and U+202F in UTF-8) at either end.
[[nodiscard]] std::string_view trimmedLink(std::string_view link);

} // namespace vantreel

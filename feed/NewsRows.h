#pragma once

#include "common/ListRow.h"
#include "xml/ECXMLParser.h"

#include <string>
#include <string_view>

namespace vantreel {

// The news list for a loaded feed whose document element is root. An Atom feed
// (root named "feed") gives atomRows; anything else (RSS 0.9x/2.0, RDF) gives
// rssRows. Every row has three sub-items: description, link, date.
[[nodiscard]] ListRows newsRows(const TXMLItem &root);

// The RSS listing: one row per child of the root (title, description, link,
// no date), then one row per child named exactly "item" of the root's first
// child (title, description, link, pubDate). Names are matched without regard
// to letter case, the first match counts, a missing element reads as an empty
// cell, and the tree is only read.
[[nodiscard]] ListRows rssRows(const TXMLItem &root);

// The Atom 1.0 / 0.3 listing: the feed row (title; subtitle or tagline; the
// alternate link; updated or modified), then one row per "entry" in document
// order (title; summary, else content; the alternate link; updated, else
// published or issued). The tree is only read.
[[nodiscard]] ListRows atomRows(const TXMLItem &feed);

// The character set to show a document's bytes in, from the name its XML
// declaration gives: UTF-8 when none is given, windows-1252 for the labels
// that browsers read as windows-1252 (ISO-8859-1, Latin-1, US-ASCII and their
// aliases), any other name as given.
[[nodiscard]] std::string displayEncoding(std::string_view declared);

} // namespace vantreel

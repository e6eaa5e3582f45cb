#pragma once

#include "common/ListContent.h"
#include "common/ListRow.h"
#include "xml/ECXMLParser.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vantreel {

// The news list for a loaded feed whose document element is root. An Atom feed
// (feedKindOf gives Atom) gives atomRows; anything else (RSS 0.9x/2.0, RDF)
// gives rssRows. Every row has three sub-items: description, link, date.
// Elements are found by their local name within their vocabularies, whatever
// prefix the document binds (see FeedElements.h); titles and descriptions are
// the whole text of their elements. The tree is only read.
[[nodiscard]] ListRows newsRows(const TXMLItem &root);

// The sub-items of a news row by what they hold; the caption is the title.
inline constexpr std::size_t newsDescriptionItem = 0;
inline constexpr std::size_t newsLinkItem = 1;
inline constexpr std::size_t newsDateItem = 2;

// A news row's cells by name; a row that lacks one reads it as empty.
[[nodiscard]] const std::string &descriptionOf(const ListRow &row);
[[nodiscard]] const std::string &linkOf(const ListRow &row);
[[nodiscard]] const std::string &dateOf(const ListRow &row);

// News rows as a list shows them: in UTF-8, the reader having decoded their entities, the
// title and the description as their plain text.
[[nodiscard]] ListContent newsListOf(ListRows rows);

// The key by which a later load of the same feed knows each row of rows (newsRows(root))
// again: the entry's guid (RSS) or id (Atom), else its link, else its title, blanks at
// either end dropped. Entries with none of them share the empty key.
[[nodiscard]] std::vector<std::string> newsRowKeys(const TXMLItem &root, const ListRows &rows);

// The RSS listing: one row per child of the root (title, description, link,
// no date), then one row per "item" child of the root's first child (title,
// description, link, date). Where an element is missing or blank, the title
// falls back to dc:title, the link to a guid that is not marked
// isPermaLink="false", the date to dc:date. RSS names ignore letter case; the
// first match counts; a missing element reads as an empty cell.
[[nodiscard]] ListRows rssRows(const TXMLItem &root);

// The Atom 1.0 / 0.3 listing: the feed row (title; subtitle or tagline; the
// link; updated or modified), then one row per "entry" in document order
// (title; summary, else content; the link; updated, else published or
// issued). The link is the alternate (or rel-less) link's href, or its text
// when it has none (Atom 0.3), else the id when that is an http or https
// address. Atom 0.3's base64 mode is decoded.
[[nodiscard]] ListRows atomRows(const TXMLItem &feed);

} // namespace vantreel

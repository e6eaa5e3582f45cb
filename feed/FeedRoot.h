#pragma once

#include "common/UserText.h"
#include "xml/ECXMLParser.h"

#include <string>
#include <string_view>

namespace vantreel {

// What a document element makes of a feed: "rss" (RSS 0.9x/2.0), "RDF"
// (RSS 0.90/1.0), "feed" (Atom 0.3/1.0), or none of them.
enum class FeedKind { Rss, Rdf, Atom, Unknown };

// The kind of feed whose document element is root: "rss" and "RDF" in any
// letter case and under any prefix ("rdf:RDF"); "feed" unprefixed or under a
// prefix bound to an Atom namespace ("atom:feed"). Anything else is Unknown,
// and the news list reads it as RSS.
[[nodiscard]] FeedKind feedKindOf(const TXMLItem &root);

// Whether a document whose outermost element has this name is a feed the news
// list reads: RSS ("rss"), RSS 1.0 ("rdf:RDF") or Atom ("feed"). Letter case
// and a namespace prefix do not count, as they do not for the XML reader. It
// holds for every root feedKindOf gives a kind, and also for a "feed" in
// another letter case or namespace, which is then read as RSS.
[[nodiscard]] bool isFeedRoot(std::string_view rootName);

// The error text for a document that is no feed, naming its root element:
// "Not an RSS or Atom feed: the document's root element is <html>."
[[nodiscard]] UserText notAFeedMessage(std::string_view rootName);

} // namespace vantreel

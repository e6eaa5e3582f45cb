#pragma once

#include <string>
#include <string_view>

namespace vantreel {

// Whether a document whose outermost element has this name is a feed the news
// list reads: RSS ("rss"), RSS 1.0 ("rdf:RDF") or Atom ("feed"). Letter case
// and a namespace prefix do not count, as they do not for the XML reader.
[[nodiscard]] bool isFeedRoot(std::string_view rootName);

// The error text for a document that is no feed, naming its root element:
// "Not an RSS or Atom feed: the document's root element is <html>."
[[nodiscard]] std::string notAFeedMessage(std::string_view rootName);

} // namespace vantreel

#include "feed/FeedRoot.h"

#include "feed/FeedElements.h"

#include <algorithm>

namespace vantreel {

namespace {

bool equalIgnoringCase(std::string_view left, std::string_view right) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(left, right, {}, lower, lower);
}

std::string_view localName(std::string_view name) {
    return name.substr(name.rfind(':') + 1);
}

} // namespace

FeedKind feedKindOf(const TXMLItem &root) {
    const std::string_view local = localName(root.Name());
    if (equalIgnoringCase(local, "rss"))
        return FeedKind::Rss;
    if (equalIgnoringCase(local, "rdf"))
        return FeedKind::Rdf;
    if (isElement(root, Vocabulary::Atom, "feed"))
        return FeedKind::Atom;
    return FeedKind::Unknown;
}

bool isFeedRoot(std::string_view rootName) {
    const std::string_view local = localName(rootName);
    return equalIgnoringCase(local, "rss") || equalIgnoringCase(local, "rdf") ||
           equalIgnoringCase(local, "feed");
}

std::string notAFeedMessage(std::string_view rootName) {
    if (rootName.empty())
        return "Not an RSS or Atom feed: the document has no root element.";
    return "Not an RSS or Atom feed: the document's root element is <" + std::string(rootName) +
           ">.";
}

} // namespace vantreel

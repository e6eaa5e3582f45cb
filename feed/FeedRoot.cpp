#include "feed/FeedRoot.h"

#include <algorithm>

namespace vantreel {

namespace {

bool equalIgnoringCase(std::string_view left, std::string_view right) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(left, right, {}, lower, lower);
}

} // namespace

bool isFeedRoot(std::string_view rootName) {
    const std::string_view local = rootName.substr(rootName.rfind(':') + 1);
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

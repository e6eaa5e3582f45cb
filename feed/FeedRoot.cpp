/*
 * Tells feeds from other documents by the root element's name, cut to the part after its last
 * colon and compared without regard to letter case. Only the Atom kind needs the element itself,
 * since its namespace counts there.
 */
#include "feed/FeedRoot.h"

#include "common/Ascii.h"
#include "feed/FeedElements.h"

namespace vantreel {

namespace {

std::string_view localName(std::string_view name) {
    // Without a colon, rfind gives npos and npos + 1 wraps to 0, so the whole name stays.
    return name.substr(name.rfind(':') + 1);
}

} // namespace

FeedKind feedKindOf(const TXMLItem &root) {
    const std::string_view local = localName(root.Name());
    if (equalsIgnoringCase(local, "rss"))
        return FeedKind::Rss;
    if (equalsIgnoringCase(local, "rdf"))
        return FeedKind::Rdf;
    if (isElement(root, Vocabulary::Atom, "feed"))
        return FeedKind::Atom;
    return FeedKind::Unknown;
}

bool isFeedRoot(std::string_view rootName) {
    const std::string_view local = localName(rootName);
    return equalsIgnoringCase(local, "rss") || equalsIgnoringCase(local, "rdf") ||
           equalsIgnoringCase(local, "feed");
}

UserText notAFeedMessage(std::string_view rootName) {
    if (rootName.empty())
        return {VANTREEL_TEXT("Not an RSS or Atom feed: the document has no root element."), {}};
    return {VANTREEL_TEXT("Not an RSS or Atom feed: the document's root element is <%1>."),
            {std::string(rootName)}};
}

} // namespace vantreel

#pragma once

#include "xml/ECXMLParser.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantreel {

// One feed of the user's list: the name the list shows and the feed's address, both UTF-8.
struct FeedSubscription {
    std::string name;
    std::string address;

    bool operator==(const FeedSubscription &) const = default;
};

// The largest OPML file that is read; a feed list is a few kilobytes, so anything near
// this is no feed list, and the limit keeps the tree's memory bounded.
inline constexpr std::uintmax_t opmlFileLimit = 8 * 1024 * 1024;

// The feeds of an OPML document (1.0 or 2.0) whose document element is root, in document
// order: every outline, at any depth, that has an xmlUrl, named by its title, else its
// text, else its address. Outlines without one are folders: their outlines are read, they
// themselves are not feeds. An address that occurs twice is taken once. Element names
// ignore letter case. Throws Error when the document is no OPML or holds no feed.
[[nodiscard]] std::vector<FeedSubscription> opmlFeeds(const TXMLItem &root);

// opmlFeeds of the file, read with the program's XML reader into UTF-8. Throws Error when
// the file cannot be read, is larger than opmlFileLimit, or as opmlFeeds does.
[[nodiscard]] std::vector<FeedSubscription> readOpmlFile(const std::string &path);

// An OPML 2.0 document in UTF-8 listing the feeds, one outline of type "rss" each with the
// name as text and title and the address as xmlUrl. dateCreated is an RFC 822 date.
// Characters XML cannot hold (control characters, broken UTF-8) are left out.
[[nodiscard]] std::string opmlDocument(const std::vector<FeedSubscription> &feeds,
                                       std::string_view title, std::string_view dateCreated);

} // namespace vantreel

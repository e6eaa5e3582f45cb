#include "feed/FeedRoot.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

TEST(FeedRoot, TakesTheRootsOfRssRdfAndAtomInAnyCaseAndWithAnyPrefix) {
    for (const char *name : {"rss", "RSS", "rdf:RDF", "RDF", "feed", "atom:feed", "Feed"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isFeedRoot(name));
    }
    for (const char *name :
         {"html", "HTML", "channel", "rss:", "rssfeed", "feeds", "rdf:Description", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isFeedRoot(name));
    }
}

TEST(FeedRoot, MessageNamesTheRootAsWritten) {
    EXPECT_EQ(notAFeedMessage("html"),
              "Not an RSS or Atom feed: the document's root element is <html>.");
    EXPECT_EQ(notAFeedMessage("HTML"),
              "Not an RSS or Atom feed: the document's root element is <HTML>.");
    EXPECT_EQ(notAFeedMessage(""), "Not an RSS or Atom feed: the document has no root element.");
}

} // namespace
} // namespace vantreel

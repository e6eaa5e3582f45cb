/*
 * Checks how the root element of a document is judged: which kind of feed it makes, whether its
 * name passes as a feed root at all, and what the refusal says. The kind is worked out from a
 * parsed element, so its namespace can count, while the other two checks need just the name as
 * text.
 */
#include "feed/FeedRoot.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vantreel {
namespace {

// The document element of a document given as text.
class Root {
public:
    // The added <x> becomes the parser's root item, which leaves the element under test as its
    // first child, namespace declarations included.
    explicit Root(const std::string &document) {
        std::istringstream stream("<x>" + document + "</x>");
        parser.RootItem().LoadFromLargeStream(stream);
    }
    // The reference points into the parser's tree, so it must not outlive this object.
    const TXMLItem &item() { return parser.RootItem().Children(0); }

private:
    TECXMLParser parser;
};

// A bound prefix is judged by its namespace: x:feed bound to a foreign one is Unknown, while
// atom:feed with no binding still passes by its prefix. "RSS" is taken in upper case, but "Feed"
// is not.
TEST(FeedKind, OfTheDocumentElementTable) {
    const std::pair<const char *, FeedKind> cases[] = {
        {"<rss/>", FeedKind::Rss},
        {"<RSS/>", FeedKind::Rss},
        {"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/>", FeedKind::Rdf},
        {"<r:RDF xmlns:r=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/>", FeedKind::Rdf},
        {"<rdf:RDF/>", FeedKind::Rdf},
        {"<RDF/>", FeedKind::Rdf},
        {"<x:rss/>", FeedKind::Rss},
        {"<feed xmlns=\"http://www.w3.org/2005/Atom\"/>", FeedKind::Atom},
        {"<atom:feed xmlns:atom=\"http://www.w3.org/2005/Atom\"/>", FeedKind::Atom},
        {"<a:feed xmlns:a=\"http://purl.org/atom/ns#\"/>", FeedKind::Atom},
        {"<atom:feed/>", FeedKind::Atom},
        {"<x:feed xmlns:x=\"http://other.example/\"/>", FeedKind::Unknown},
        {"<Feed/>", FeedKind::Unknown},
        {"<html/>", FeedKind::Unknown},
        {"<rdf:li/>", FeedKind::Unknown},
    };
    for (const auto &[document, kind] : cases) {
        SCOPED_TRACE(document);
        Root root(document);
        EXPECT_EQ(feedKindOf(root.item()), kind);
        // The window's check takes every root of a kind, and more.
        if (kind != FeedKind::Unknown) {
            EXPECT_TRUE(isFeedRoot(root.item().Name()));
        }
    }
}

TEST(FeedRoot, TakesTheRootsOfRssRdfAndAtomInAnyCaseAndWithAnyPrefix) {
    for (const char *name : {"rss", "RSS", "rdf:RDF", "RDF", "feed", "atom:feed", "Feed"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isFeedRoot(name));
    }
    // The part after the prefix has to match in full: "rss:" leaves nothing after the colon, and
    // "rssfeed" merely begins like a feed name.
    for (const char *name :
         {"html", "HTML", "channel", "rss:", "rssfeed", "feeds", "rdf:Description", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isFeedRoot(name));
    }
}

TEST(FeedRoot, MessageNamesTheRootAsWritten) {
    EXPECT_EQ(notAFeedMessage("html").text(),
              "Not an RSS or Atom feed: the document's root element is <html>.");
    EXPECT_EQ(notAFeedMessage("HTML").text(),
              "Not an RSS or Atom feed: the document's root element is <HTML>.");
    // An empty name gets its own sentence, as there is no element to show in angle brackets.
    EXPECT_EQ(notAFeedMessage("").text(),
              "Not an RSS or Atom feed: the document has no root element.");
}

} // namespace
} // namespace vantreel

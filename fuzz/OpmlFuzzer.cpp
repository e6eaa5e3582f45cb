// A document read as an OPML feed list, and the list it gives written and read again. No
// input may crash; what the writer writes of a list is always a document the reader takes
// as OPML, with no more feeds than it was given.
#include "common/Errors.h"
#include "feed/Opml.h"
#include "fuzz/XmlTrees.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace vantreel;

namespace {

std::vector<FeedSubscription> feedsIn(const std::string &document) {
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    std::istringstream in(document);
    parser.RootItem().LoadFromLargeStream(in);
    return opmlFeeds(parser.RootItem());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::vector<FeedSubscription> feeds;
    try {
        feeds = feedsIn(std::string(reinterpret_cast<const char *>(data), size));
    } catch (const Error &) {
        return 0; // no OPML, no feed, or a document the reader gives up on
    }
    const std::string written =
        opmlDocument(feeds, "Vantreel feeds", "Sat, 02 Jan 2027 10:00:00 GMT");
    try {
        if (feedsIn(written).size() > feeds.size())
            fuzz::fail("the written list reads back with more feeds than it was given");
    } catch (const Error &error) {
        // Addresses of nothing but characters XML cannot hold are left out, and with them
        // maybe every feed.
        if (std::string(error.what()) != "The OPML file lists no feed.")
            fuzz::fail(std::string("the written list does not read back: ") + error.what());
    }
    return 0;
}

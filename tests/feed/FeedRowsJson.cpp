// Prints the rows Vantreel lists for a feed file as JSON, for the comparison
// with feedparser: {"kind": "rss", "rows": [{"title": ..., "link": ...}, ...]},
// the kind of feed its root makes ("rss", "rdf", "atom", or "none" for a root
// the feed command turns down), each title as the list shows it (plain text),
// each link as the list holds it. The file is read as the feed command reads it.
#include "feed/FeedRoot.h"
#include "feed/NewsRows.h"
#include "feed/PlainText.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FEED-FILE\n", argv[0]);
        return 2;
    }
    try {
        vantreel::TECXMLParser parser;
        parser.setConvertToUTF8(true);
        parser.LoadFromFile(argv[1]);
        // The feed command lists nothing of a root that is no feed's; any other
        // root without a kind of its own is read as RSS.
        const char *kinds[] = {"rss", "rdf", "atom", "rss"};
        const vantreel::TXMLItem &root = parser.RootItem();
        const char *kind = vantreel::isFeedRoot(root.Name())
                               ? kinds[static_cast<std::size_t>(vantreel::feedKindOf(root))]
                               : "none";
        std::string json = "{\"kind\": \"" + std::string(kind) + "\", \"rows\": [";
        const char *separator = "";
        for (const vantreel::ListRow &row : vantreel::newsRows(parser.RootItem())) {
            json += separator;
            json += "{\"title\": " + quoted(vantreel::plainText(row.caption)) +
                    ", \"link\": " + quoted(row.subItems.at(1)) + "}";
            separator = ", ";
        }
        json += "]}\n";
        std::fputs(json.c_str(), stdout);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

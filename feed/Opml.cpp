#include "feed/Opml.h"

#include "common/Ascii.h"
#include "common/Errors.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace vantreel {

namespace {

std::string_view localName(std::string_view name) {
    return name.substr(name.rfind(':') + 1);
}

// An attribute's value. The reader splits a tag at blanks outside double quotes and keeps
// the quotes of a value written in single ones, so such a value comes in pieces, the first
// of them named: they are joined again.
std::string attribute(const TXMLItem &item, std::string_view name) {
    const TXMLAttributes &attributes = item.Attributes();
    const int index = attributes.IndexOfName(name);
    if (index < 0)
        return {};
    std::string value = attributes.values(name);
    if (value.empty() || value.front() != '\'')
        return value;
    for (int next = index + 1; (value.size() < 2 || value.back() != '\'') &&
                               next < attributes.count() && attributes.names(next).empty();
         ++next)
        value += ' ' + attributes.strings(next);
    if (value.size() >= 2 && value.back() == '\'')
        return value.substr(1, value.size() - 2);
    return value;
}

std::string trimmedText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The length of the UTF-8 sequence that starts text[i], 0 when it is broken or overlong.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
        code == 0xFFFE || code == 0xFFFF)
        return 0;
    return length;
}

// The text as element content or an attribute value between double quotes. Tabs and line
// breaks are written as references, since a reader turns them into blanks in an attribute
// otherwise; other control characters and broken UTF-8 cannot stand in XML 1.0 at all and
// are dropped.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                break;
            if (const std::size_t length = utf8Length(text, i); length > 1) {
                out.append(text.substr(i, length));
                i += length;
                continue;
            } else if (length == 1) {
                out += c;
            }
        }
        ++i;
    }
    return out;
}

} // namespace

std::vector<FeedSubscription> opmlFeeds(const TXMLItem &root) {
    if (!equalsIgnoringCase(localName(root.Name()), "opml"))
        throw Error(UserText{VANTREEL_TEXT("Not an OPML file: the document's root element is "
                                           "<%1>."),
                             {std::string(root.Name())}});
    std::vector<FeedSubscription> feeds;
    std::set<std::string> addresses;
    // Outlines nest as deep as the file says; a stack of the items still to visit, not
    // recursion, keeps a hostile depth from exhausting the thread's stack. Children are
    // pushed last first, so they are visited in document order.
    std::vector<const TXMLItem *> pending;
    for (int i = root.ChildCount() - 1; i >= 0; --i)
        if (equalsIgnoringCase(localName(root.Children(i).Name()), "body"))
            pending.push_back(&root.Children(i));
    while (!pending.empty()) {
        const TXMLItem &item = *pending.back();
        pending.pop_back();
        if (equalsIgnoringCase(localName(item.Name()), "outline")) {
            const std::string address = trimmedText(attribute(item, "xmlUrl"));
            if (!address.empty() && addresses.insert(address).second) {
                std::string name = trimmedText(attribute(item, "title"));
                if (name.empty())
                    name = trimmedText(attribute(item, "text"));
                feeds.push_back({name.empty() ? address : name, address});
            }
        }
        for (int i = item.ChildCount() - 1; i >= 0; --i)
            if (equalsIgnoringCase(localName(item.Children(i).Name()), "outline"))
                pending.push_back(&item.Children(i));
    }
    if (feeds.empty())
        throw Error(UserText{VANTREEL_TEXT("The OPML file lists no feed."), {}});
    return feeds;
}

std::vector<FeedSubscription> readOpmlFile(const std::string &path) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed)
        throw EFOpenError(path);
    if (size > opmlFileLimit)
        throw Error(UserText{VANTREEL_TEXT("The file is too large for a feed list (over %1 MB)."),
                             {std::to_string(opmlFileLimit / (1024 * 1024))}});
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    parser.LoadFromFile(path);
    return opmlFeeds(parser.RootItem());
}

std::string opmlDocument(const std::vector<FeedSubscription> &feeds, std::string_view title,
                         std::string_view dateCreated) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<opml version=\"2.0\">\n"
                      "  <head>\n"
                      "    <title>" +
                      escaped(title) +
                      "</title>\n"
                      "    <dateCreated>" +
                      escaped(dateCreated) +
                      "</dateCreated>\n"
                      "  </head>\n"
                      "  <body>\n";
    for (const FeedSubscription &feed : feeds) {
        const std::string name = escaped(feed.name);
        out += "    <outline type=\"rss\" text=\"" + name + "\" title=\"" + name + "\" xmlUrl=\"" +
               escaped(feed.address) + "\"/>\n";
    }
    out += "  </body>\n"
           "</opml>\n";
    return out;
}

} // namespace vantreel

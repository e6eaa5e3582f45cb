#include "common/Ascii.h"
#include "common/Text.h"
#include "feed/FeedElements.h"
#include "feed/NewsRows.h"

#include <initializer_list>

namespace vantreel {

namespace {

const TXMLItem *child(const TXMLItem &item, std::string_view name) {
    return childElement(item, Vocabulary::Atom, name);
}

// The first of the names that the item has as a child.
const TXMLItem *firstChild(const TXMLItem &item, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (const TXMLItem *found = child(item, name))
            return found;
    return nullptr;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// The bytes of base64 text; blanks and line breaks between its characters
// are skipped, and it ends at its padding or at anything else.
std::string base64Decoded(std::string_view text) {
    std::string bytes;
    unsigned bits = 0;
    int held = 0;
    for (const char c : text) {
        if (isBlankByte(c))
            continue;
        const int value = base64Value(c);
        if (value < 0)
            break;
        bits = (bits << 6) | static_cast<unsigned>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return bytes;
}

// A text construct as the list shows it: its whole text, which for type
// "html" (and Atom 0.3's mode "escaped") holds the markup as an RSS
// description does, and for inline XHTML (type "xhtml" or
// "application/xhtml+xml", Atom 0.3's mode "xml") the texts of its elements;
// Atom 0.3's mode "base64" is decoded.
std::string constructText(const TXMLItem *construct) {
    if (construct == nullptr)
        return {};
    if (attributeValue(*construct, "mode") == "base64")
        return base64Decoded(construct->Text());
    return wholeText(*construct);
}

bool isWebAddress(std::string_view text) {
    return startsWithIgnoringCase(text, "http://") || startsWithIgnoringCase(text, "https://");
}

// The href of the first link that is the alternate one, as said or by
// default; Atom 0.3 feeds also give it as the element's text.
std::string alternateLink(const TXMLItem &item) {
    for (int index = 0; index < item.ChildCount(); ++index) {
        const TXMLItem &link = item.Children(index);
        if (!isElement(link, Vocabulary::Atom, "link"))
            continue;
        const std::string rel = attributeValue(link, "rel");
        if (!rel.empty() && rel != "alternate")
            continue;
        if (link.Attributes().IndexOfName("href") >= 0)
            return attributeValue(link, "href");
        return std::string(link.Text());
    }
    return {};
}

// The alternate link, else the id when that is a web address.
std::string linkOf(const TXMLItem &item) {
    std::string link(trimmedLink(alternateLink(item)));
    if (!link.empty())
        return link;
    const TXMLItem *id = child(item, "id");
    if (id != nullptr && isWebAddress(trimmed(id->Text())))
        return std::string(trimmed(id->Text()));
    return link;
}

std::string text(const TXMLItem *item) {
    return item == nullptr ? std::string() : std::string(item->Text());
}

} // namespace

ListRows atomRows(const TXMLItem &feed) {
    const auto row = [](const TXMLItem &item, std::initializer_list<std::string_view> descriptions,
                        std::initializer_list<std::string_view> dates) {
        ListRow result;
        result.caption = constructText(child(item, "title"));
        result.subItems.reserve(3);
        result.subItems.push_back(constructText(firstChild(item, descriptions)));
        result.subItems.push_back(linkOf(item));
        result.subItems.push_back(text(firstChild(item, dates)));
        return result;
    };
    ListRows rows{row(feed, {"subtitle", "tagline"}, {"updated", "modified"})};
    for (int index = 0; index < feed.ChildCount(); ++index) {
        const TXMLItem &entry = feed.Children(index);
        if (isElement(entry, Vocabulary::Atom, "entry"))
            rows.push_back(row(entry, {"summary", "content"}, {"updated", "published", "issued"}));
    }
    return rows;
}

} // namespace vantreel

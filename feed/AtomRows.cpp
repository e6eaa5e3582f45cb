#include "feed/NewsRows.h"

#include <initializer_list>
#include <vector>

namespace vantreel {

namespace {

// The first child with exactly this name; Atom names are case-sensitive.
const TXMLItem *child(const TXMLItem &item, std::string_view name) {
    for (int index = 0; index < item.ChildCount(); ++index) {
        const TXMLItem &candidate = item.Children(index);
        if (candidate.Name() == name)
            return &candidate;
    }
    return nullptr;
}

// The first of the names that the item has as a child.
const TXMLItem *firstChild(const TXMLItem &item, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (const TXMLItem *found = child(item, name))
            return found;
    return nullptr;
}

// An attribute's value without the quotes the reader leaves on it: single
// quotes (common in Atom feeds) and an empty pair of double quotes.
std::string attribute(const TXMLItem &item, std::string_view name) {
    std::string value = item.Attributes().Values(name);
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// All texts of an inline XHTML construct, in document order, each piece
// joined with a line break as the reader joins the pieces of one element.
std::string xhtmlText(const TXMLItem &construct) {
    std::string text;
    std::vector<const TXMLItem *> pending{&construct};
    while (!pending.empty()) {
        const TXMLItem *item = pending.back();
        pending.pop_back();
        if (!item->Text().empty()) {
            if (!text.empty())
                text += "\r\n";
            text += item->Text();
        }
        for (int index = item->ChildCount(); index-- > 0;)
            pending.push_back(&item->Children(index));
    }
    return text;
}

// A text construct as the list shows it: its text, which for type "html"
// holds the markup as an RSS description does; inline XHTML (type "xhtml", or
// mode "xml" in Atom 0.3) gives the texts of its elements.
std::string constructText(const TXMLItem *construct) {
    if (construct == nullptr)
        return {};
    if (attribute(*construct, "type") == "xhtml" || attribute(*construct, "mode") == "xml")
        return xhtmlText(*construct);
    return construct->Text();
}

// The href of the first link that is the alternate one, as said or by default.
std::string alternateLink(const TXMLItem &item) {
    for (int index = 0; index < item.ChildCount(); ++index) {
        const TXMLItem &link = item.Children(index);
        if (link.Name() != "link")
            continue;
        const std::string rel = attribute(link, "rel");
        if (rel.empty() || rel == "alternate")
            return attribute(link, "href");
    }
    return {};
}

std::string text(const TXMLItem *item) {
    return item == nullptr ? std::string() : item->Text();
}

} // namespace

ListRows atomRows(const TXMLItem &feed) {
    const auto row = [](const TXMLItem &item, std::initializer_list<std::string_view> descriptions,
                        std::initializer_list<std::string_view> dates) {
        ListRow result;
        result.caption = constructText(child(item, "title"));
        result.subItems.reserve(3);
        result.subItems.push_back(constructText(firstChild(item, descriptions)));
        result.subItems.push_back(alternateLink(item));
        result.subItems.push_back(text(firstChild(item, dates)));
        return result;
    };
    ListRows rows{row(feed, {"subtitle", "tagline"}, {"updated", "modified"})};
    for (int index = 0; index < feed.ChildCount(); ++index) {
        const TXMLItem &entry = feed.Children(index);
        if (entry.Name() == "entry")
            rows.push_back(row(entry, {"summary", "content"}, {"updated", "published", "issued"}));
    }
    return rows;
}

} // namespace vantreel

/*
 * Turns a feed's tree into list rows and gives each row a key. newsRows chooses the listing by the
 * root's kind, and the RSS listing builds its rows one element at a time through newsRow.
 * newsRowKeys walks the tree again and pairs rows with elements purely by position, so a change to
 * which elements get a row, or in what order, has to be made in both places.
 */
#include "feed/NewsRows.h"

#include "common/Ascii.h"
#include "common/Text.h"
#include "feed/FeedElements.h"
#include "feed/FeedRoot.h"
#include "feed/PlainText.h"

namespace vantreel {

namespace {

std::string textOf(const TXMLItem *element) {
    return element == nullptr ? std::string() : std::string(element->Text());
}

std::string wholeTextOf(const TXMLItem *element) {
    return element == nullptr ? std::string() : wholeText(*element);
}

// The text, or when that is blank the fallback's, if that one is not.
template <typename Fallback> std::string orElse(std::string text, Fallback fallback) {
    // The fallback runs only when the text is blank. If both are blank, the first text is returned
    // as it was, blanks included.
    if (!isBlank(text))
        return text;
    std::string other = fallback();
    return isBlank(other) ? text : other;
}

bool isFalse(std::string_view value) {
    return equalsIgnoringCase(trimmed(value), "false");
}

// The link of an entry: its "link", else its "guid" unless that says it is no
// permalink.
std::string linkOf(const TXMLItem &entry) {
    // trimmedLink returns a view into the temporary string from orElse, so the copy has to be made
    // within this same statement.
    return std::string(
        trimmedLink(orElse(textOf(childElement(entry, Vocabulary::Rss, "link")), [&] {
            const TXMLItem *guid = childElement(entry, Vocabulary::Rss, "guid");
            // Only "false", in any letter case, rules the guid out.
            if (guid == nullptr || isFalse(attributeValue(*guid, "isPermaLink")))
                return std::string();
            return std::string(guid->Text());
        })));
}

ListRow newsRow(const TXMLItem &entry, bool withDate) {
    ListRow row;
    row.caption = orElse(wholeTextOf(childElement(entry, Vocabulary::Rss, "title")), [&] {
        return wholeTextOf(childElement(entry, Vocabulary::DublinCore, "title"));
    });
    row.subItems.reserve(3);
    // The order of these three must match newsDescriptionItem, newsLinkItem and newsDateItem. The
    // date cell is added even when empty, so the row has all three.
    row.subItems.push_back(wholeTextOf(childElement(entry, Vocabulary::Rss, "description")));
    row.subItems.push_back(linkOf(entry));
    row.subItems.push_back(
        withDate
            ? orElse(textOf(childElement(entry, Vocabulary::Rss, "pubDate")),
                     [&] { return textOf(childElement(entry, Vocabulary::DublinCore, "date")); })
            : std::string());
    return row;
}

} // namespace

namespace {

const std::string &subItemOf(const ListRow &row, std::size_t item) {
    // Static, so the reference returned for a row that is too short stays valid after the call.
    static const std::string none;
    return item < row.subItems.size() ? row.subItems[item] : none;
}

} // namespace

const std::string &descriptionOf(const ListRow &row) {
    return subItemOf(row, newsDescriptionItem);
}

const std::string &linkOf(const ListRow &row) {
    return subItemOf(row, newsLinkItem);
}

const std::string &dateOf(const ListRow &row) {
    return subItemOf(row, newsDateItem);
}

ListContent newsListOf(ListRows rows) {
    return {std::move(rows), "UTF-8", false, plainText, {0, 1}};
}

ListRows newsRows(const TXMLItem &root) {
    if (feedKindOf(root) == FeedKind::Atom)
        return atomRows(root);
    return rssRows(root);
}

std::vector<std::string> newsRowKeys(const TXMLItem &root, const ListRows &rows) {
    // The elements of the rows, in the rows' order, found by the same walks as the rows.
    std::vector<const TXMLItem *> entries;
    const bool atom = feedKindOf(root) == FeedKind::Atom;
    if (atom) {
        // The feed itself comes first, as its own row leads the Atom listing.
        entries.push_back(&root);
        for (int index = 0; index < root.ChildCount(); ++index)
            if (isElement(root.Children(index), Vocabulary::Atom, "entry"))
                entries.push_back(&root.Children(index));
    } else {
        // Children of the root count whatever their name, just as rssRows gives each one a row.
        for (int index = 0; index < root.ChildCount(); ++index)
            entries.push_back(&root.Children(index));
        if (root.ChildCount() > 0) {
            const TXMLItem &channel = root.Children(0);
            for (int index = 0; index < channel.ChildCount(); ++index)
                if (isElement(channel.Children(index), Vocabulary::Rss, "item"))
                    entries.push_back(&channel.Children(index));
        }
    }
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // A row past the last element found has no id and goes on to its link or title.
        const TXMLItem *entry = index < entries.size() ? entries[index] : nullptr;
        const TXMLItem *id = entry == nullptr ? nullptr
                             : atom           ? childElement(*entry, Vocabulary::Atom, "id")
                                              : childElement(*entry, Vocabulary::Rss, "guid");
        std::string key(trimmed(textOf(id)));
        if (key.empty() && rows[index].subItems.size() > 1)
            key = trimmed(rows[index].subItems[1]);
        if (key.empty())
            key = trimmed(rows[index].caption);
        keys.push_back(std::move(key));
    }
    return keys;
}

ListRows rssRows(const TXMLItem &root) {
    // The channel of RSS 0.9x/2.0, or the channel and the entries beside it in RSS 1.0.
    const int childCount = root.ChildCount();
    ListRows rows;
    // An upper bound, as only "item" children of the channel get a row: a lone channel with a
    // title, a link and ten items reserves 13 and fills 11.
    rows.reserve(size_t(childCount) + size_t(childCount > 0 ? root.Children(0).ChildCount() : 0));
    for (int index = 0; index < childCount; ++index)
        rows.push_back(newsRow(root.Children(index), false));
    // Children(0) below needs at least one child.
    if (childCount == 0)
        return rows;

    // The entries of the first child.
    const TXMLItem &channel = root.Children(0);
    const int entryCount = channel.ChildCount();
    for (int index = 0; index < entryCount; ++index) {
        const TXMLItem &entry = channel.Children(index);
        if (isElement(entry, Vocabulary::Rss, "item"))
            rows.push_back(newsRow(entry, true));
    }
    return rows;
}

} // namespace vantreel

#include "feed/NewsRows.h"

namespace vantreel {

namespace {

// The text of the first child with this name, letter case ignored; empty when
// there is none. Unlike ChildByName it adds nothing to the tree, so a feed of
// many small elements costs no empty children for each of them.
std::string textOf(const TXMLItem &entry, std::string_view name) {
    const int index = entry.IndexOfName(name, 0);
    return index < 0 ? std::string() : entry.Children(index).Text();
}

ListRow newsRow(const TXMLItem &entry, bool withDate) {
    ListRow row;
    row.caption = textOf(entry, "title");
    row.subItems.reserve(3);
    row.subItems.push_back(textOf(entry, "description"));
    row.subItems.push_back(textOf(entry, "link"));
    row.subItems.push_back(withDate ? textOf(entry, "pubDate") : std::string());
    return row;
}

} // namespace

ListRows newsRows(const TXMLItem &root) {
    if (root.Name() == "feed")
        return atomRows(root);
    return rssRows(root);
}

ListRows rssRows(const TXMLItem &root) {
    // The channel of RSS 0.9x/2.0, or the channel and the entries beside it in RSS 1.0.
    const int childCount = root.ChildCount();
    ListRows rows;
    rows.reserve(size_t(childCount) + size_t(childCount > 0 ? root.Children(0).ChildCount() : 0));
    for (int index = 0; index < childCount; ++index)
        rows.push_back(newsRow(root.Children(index), false));
    if (childCount == 0)
        return rows;

    // The entries of the first child.
    const TXMLItem &channel = root.Children(0);
    const int entryCount = channel.ChildCount();
    for (int index = 0; index < entryCount; ++index) {
        const TXMLItem &entry = channel.Children(index);
        if (entry.Name() == "item")
            rows.push_back(newsRow(entry, true));
    }
    return rows;
}

} // namespace vantreel

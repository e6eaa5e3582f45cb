#include "feed/NewsRows.h"

namespace vantreel {

namespace {

ListRow newsRow(TXMLItem &entry, bool withDate) {
    // The lookups run in this order on purpose: each one that misses appends
    // an empty child, and the order of those children is part of the tree.
    // Each text is copied once, straight into its cell.
    ListRow row;
    row.caption = entry.ChildByName("title").Text();
    row.subItems.reserve(3);
    row.subItems.push_back(entry.ChildByName("description").Text());
    row.subItems.push_back(entry.ChildByName("link").Text());
    row.subItems.push_back(withDate ? entry.ChildByName("pubDate").Text() : std::string());
    return row;
}

} // namespace

ListRows newsRows(TXMLItem &root) {
    if (root.Name() == "feed")
        return atomRows(root);
    return rssRows(root);
}

ListRows rssRows(TXMLItem &root) {
    // The channel of RSS 0.9x/2.0, or the channel and the entries beside it in RSS 1.0.
    const int childCount = root.ChildCount();
    ListRows rows;
    rows.reserve(size_t(childCount) + size_t(childCount > 0 ? root.Children(0).ChildCount() : 0));
    for (int index = 0; index < childCount; ++index)
        rows.push_back(newsRow(root.Children(index), false));
    if (childCount == 0)
        return rows;

    // The entries of the first child. Its count is taken after the first pass,
    // which may have added "title", "description" or "link" to it; none of
    // those is an "item".
    TXMLItem &channel = root.Children(0);
    const int entryCount = channel.ChildCount();
    for (int index = 0; index < entryCount; ++index) {
        TXMLItem &entry = channel.Children(index);
        if (entry.Name() == "item")
            rows.push_back(newsRow(entry, true));
    }
    return rows;
}

} // namespace vantreel

// The item tree's own operations: adding, finding, moving and deleting items.

#include "xml/XMLItem.h"

#include "common/Ascii.h"
#include "common/Errors.h"
#include "xml/ECXMLParser.h"
#include "xml/XMLItemPool.h"

#include <new>
#include <vector>

namespace vantreel {

// Builds, searches and takes apart an item tree whose items, names, texts and lists live in one
// pool. The item without a parent makes that pool here the first time something needs room; New
// hands the same pool to each child, so a child makes none of its own. Destruction depends on who
// owns the pool: the owner resets it whole, while another item ends its descendants one by one and
// returns their room. Edits that report do so through Changed, once the tree is consistent again.
TXMLItemPool &TXMLItem::pool() {
    if (treePool == nullptr) {
        ownPool = std::make_unique<TXMLItemPool>();
        treePool = ownPool.get();
    }
    return *treePool;
}

XMLTreeOwner *TXMLItem::treeOwner() const {
    return parser;
}

TXMLItem::TXMLItem() = default;

TXMLItem::~TXMLItem() {
    notifyEnabled = false;
    Clear();
}

// Ends the lives of all descendants without recursion over the depth and gives
// their room back. The owner of the pool does not visit them: the pool starts
// over, and an item holds nothing outside it.
void TXMLItem::destroyChildren() {
    if (ownPool != nullptr) {
        // The list's room goes with the pool even when Delete has emptied it.
        children.forget();
        return;
    }
    if (children.empty())
        return;
    // The pointers are copied out because the loop returns items to the pool while it runs.
    std::vector<TXMLItem *> pending(children.begin(), children.end());
    children.forget();
    while (!pending.empty()) {
        TXMLItem *item = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), item->children.begin(), item->children.end());
        // With its list forgotten, the item's destructor finds no children, so Clear does not
        // descend again.
        item->children.forget();
        item->~TXMLItem();
        // This must follow the destructor, as giveItem writes its free-list link into the item's
        // own bytes.
        treePool->giveItem(item);
    }
}

void TXMLItem::Clear() {
    notifyEnabled = false;
    destroyChildren();
    name.clear();
    text.clear();
    if (ownPool != nullptr) {
        // Nothing of the tree is left in the pool: it starts over.
        attributes = nullptr;
        // clear() keeps pointer and capacity, so a later short name would be written into bytes
        // the restarted pool may have handed to something else.
        name = PooledText();
        text = PooledText();
        ownPool->reset();
    } else if (attributes != nullptr) {
        attributes->Clear();
    }
    notifyEnabled = true;
}

TXMLAttributes &TXMLItem::Attributes() {
    if (attributes == nullptr)
        attributes = pool().makeAttributes();
    return *attributes;
}

const TXMLAttributes &TXMLItem::Attributes() const {
    // One shared empty list answers for items without attributes, so reading allocates nothing.
    static const TXMLAttributes none;
    return attributes != nullptr ? *attributes : none;
}

void TXMLItem::Changed() {
    if (notifyEnabled && parser != nullptr && parser->XMLItemChanged)
        parser->XMLItemChanged(*parser, *this);
}

TXMLItem &TXMLItem::New() {
    TXMLItemPool &tree = pool();
    void *room = tree.takeItem();
    auto *child = new (room) TXMLItem();
    child->treePool = &tree;
    child->parent = this;
    child->parser = parser;
    child->positionInParentText = text.size;
    // Growing the child list may throw; the new item is then ended and its room returned, and no
    // change is reported.
    try {
        children.append(tree, child);
    } catch (...) {
        child->~TXMLItem();
        tree.giveItem(room);
        throw;
    }
    Changed();
    return *child;
}

void TXMLItem::Delete(int Index) {
    if (Index < 0 || Index >= ChildCount())
        throw EListError(Index);
    TXMLItem *child = children.remove(static_cast<std::size_t>(Index));
    child->~TXMLItem();
    treePool->giveItem(child);
    Changed();
}

void TXMLItem::Move(TXMLItem &Item, int NewIndex) {
    const int current = IndexOf(Item);
    if (current < 0)
        throw EListError(-1);
    if (current == NewIndex)
        return;
    if (NewIndex < 0 || NewIndex >= ChildCount())
        throw EListError(NewIndex);
    // NewIndex is the place after removal: with A, B, C, moving A to 2 leaves B, C and then gives
    // B, C, A.
    TXMLItem *moving = children.remove(static_cast<std::size_t>(current));
    children.insert(*treePool, static_cast<std::size_t>(NewIndex), moving); // has the room
}

int TXMLItem::IndexOf(const TXMLItem &Item) const {
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == &Item)
            return static_cast<int>(i);
    return -1;
}

int TXMLItem::IndexOfName(std::string_view Name, int StartIndex) const {
    // A start at or past the end is no error, so a search can resume at the last hit plus one.
    if (StartIndex >= ChildCount())
        return -1;
    if (StartIndex < 0)
        throw EListError(StartIndex);
    for (std::size_t i = static_cast<std::size_t>(StartIndex); i < children.size(); ++i)
        if (equalsIgnoringCase(children[i]->Name(), Name))
            return static_cast<int>(i);
    return -1;
}

TXMLItem &TXMLItem::Children(int Index) const {
    if (Index < 0 || Index >= ChildCount())
        throw EListError(Index);
    return *children[static_cast<std::size_t>(Index)];
}

TXMLItem &TXMLItem::ChildByName(std::string_view Name) {
    const int found = IndexOfName(Name, 0);
    if (found >= 0)
        return *children[static_cast<std::size_t>(found)];
    // A missing name causes two reports: New's, while the child is still unnamed, and then
    // setName's from the child.
    TXMLItem &child = New();
    child.setName(Name);
    return child;
}

void TXMLItem::setName(std::string_view value) {
    name.assign(pool(), value);
    Changed();
}

void TXMLItem::setText(std::string_view value) {
    text.assign(pool(), value);
    Changed();
}

void TXMLItem::setParser(TECXMLParser *value) {
    std::vector<TXMLItem *> pending{this};
    while (!pending.empty()) {
        TXMLItem *item = pending.back();
        pending.pop_back();
        item->parser = value;
        pending.insert(pending.end(), item->children.begin(), item->children.end());
    }
}

} // namespace vantreel

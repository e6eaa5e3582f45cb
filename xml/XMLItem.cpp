// The item tree's own operations: adding, finding, moving and deleting items.

#include "common/Ascii.h"
#include "common/Errors.h"
#include "xml/ECXMLParser.h"
#include "xml/XMLItemPool.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace vantreel {

void TXMLItem::TSlotRelease::operator()(TXMLItem *Item) const noexcept {
    TXMLItemPool *slots = Item->treePool;
    Item->~TXMLItem();
    slots->give(Item);
}

TXMLItemPool &TXMLItem::pool() {
    if (treePool == nullptr) {
        ownPool = std::make_unique<TXMLItemPool>();
        treePool = ownPool.get();
    }
    return *treePool;
}

TXMLItem::TXMLItem() = default;

TXMLItem::~TXMLItem() {
    notifyEnabled = false;
    Clear();
}

void TXMLItem::Clear() {
    notifyEnabled = false;
    // Children die without recursion over the depth: each hands its own
    // children over before it goes.
    std::vector<TChild> pending = std::move(children);
    children.clear();
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        TChild item = std::move(pending.back());
        pending.pop_back();
        item->notifyEnabled = false;
        for (auto child = item->children.rbegin(); child != item->children.rend(); ++child)
            pending.push_back(std::move(*child));
        item->children.clear();
    }
    attributes.Clear();
    name.clear();
    text.clear();
    notifyEnabled = true;
}

void TXMLItem::Changed() {
    if (notifyEnabled && parser != nullptr && parser->XMLItemChanged)
        parser->XMLItemChanged(*parser, *this);
}

TXMLItem &TXMLItem::New() {
    TXMLItemPool &slots = pool();
    TChild child(new (slots.take()) TXMLItem());
    child->treePool = &slots;
    child->parent = this;
    child->parser = parser;
    child->positionInParentText = static_cast<std::uint32_t>(
        std::min<std::size_t>(text.size(), std::numeric_limits<std::uint32_t>::max()));
    if (children.empty())
        children.reserve(4); // an RSS item's four children without regrowing
    children.push_back(std::move(child));
    Changed();
    return *children.back();
}

void TXMLItem::Delete(int Index) {
    if (Index < 0 || Index >= ChildCount())
        throw EListError(Index);
    children.erase(children.begin() + Index);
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
    TChild moving = std::move(children[static_cast<std::size_t>(current)]);
    children.erase(children.begin() + current);
    children.insert(children.begin() + NewIndex, std::move(moving));
}

int TXMLItem::IndexOf(const TXMLItem &Item) const {
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == &Item)
            return static_cast<int>(i);
    return -1;
}

int TXMLItem::IndexOfName(std::string_view Name, int StartIndex) const {
    if (StartIndex >= ChildCount())
        return -1;
    if (StartIndex < 0)
        throw EListError(StartIndex);
    for (std::size_t i = static_cast<std::size_t>(StartIndex); i < children.size(); ++i)
        if (equalsIgnoringCase(children[i]->name, Name))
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
    TXMLItem &child = New();
    child.setName(std::string(Name));
    return child;
}

void TXMLItem::setName(std::string Value) {
    name = std::move(Value);
    Changed();
}

void TXMLItem::setText(std::string Value) {
    text = std::move(Value);
    Changed();
}

void TXMLItem::setParser(TECXMLParser *Value) {
    std::vector<TXMLItem *> pending{this};
    while (!pending.empty()) {
        TXMLItem *item = pending.back();
        pending.pop_back();
        item->parser = Value;
        for (const auto &child : item->children)
            pending.push_back(child.get());
    }
}

} // namespace vantreel

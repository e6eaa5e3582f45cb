#include "xml/XMLItemPool.h"

#include "common/UserText.h"
#include "xml/XMLItem.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace vantreel {

namespace {

// Most blocks are this large. A piece of an eighth of it or more gets a block
// of its own, so a block loses little to what does not fit at its end.
constexpr std::size_t BlockSize = 64 * 1024;
constexpr std::size_t OwnBlockFrom = BlockSize / 8;

constexpr const char *textTooLong = VANTREEL_TEXT("XML text too long");

std::uint32_t checkedSize(std::size_t Size) {
    if (Size > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error(textTooLong);
    return static_cast<std::uint32_t>(Size);
}

} // namespace

TXMLItemPool::TXMLItemPool() = default;

TXMLItemPool::~TXMLItemPool() {
    destroyAttributes();
}

void TXMLItemPool::poison([[maybe_unused]] std::size_t From,
                          [[maybe_unused]] std::size_t To) noexcept {
#ifdef VANTREEL_POOL_POISONS
    for (std::size_t i = From; i < To; ++i)
        ASAN_POISON_MEMORY_REGION(blocks[i].bytes.get(), blocks[i].size);
#endif
}

char *TXMLItemPool::bytesFromAnotherBlock(std::size_t Size, std::size_t Align) {
    if (Size >= OwnBlockFrom && !blocks.empty()) {
        // A block of its own, before the current one, which goes on being cut.
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(current),
                      Block{std::make_unique_for_overwrite<char[]>(Size), Size});
        ++current;
        return blocks[current - 1].bytes.get();
    }
    // The next block kept from an earlier tree, or a new one.
    if (current + 1 < blocks.size() && blocks[current + 1].size >= Size) {
        ++current;
    } else {
        const std::size_t size = std::max(Size, BlockSize);
        const std::size_t at = blocks.empty() ? 0 : current + 1;
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at),
                      Block{std::make_unique_for_overwrite<char[]>(size), size});
        current = at;
        poison(at, at + 1);
    }
    next = blocks[current].bytes.get();
    end = next + blocks[current].size;
    return bytes(Size, Align);
}

bool TXMLItemPool::extend(const char *Start, std::size_t Size, std::size_t More) {
    if (Start == nullptr || Start + Size != next || static_cast<std::size_t>(end - next) < More)
        return false;
    unpoison(next, More);
    next += More;
    return true;
}

bool TXMLItemPool::shrink(const char *Start, std::size_t OldSize, std::size_t NewSize) {
    if (Start == nullptr || Start + OldSize != next)
        return false;
    next -= OldSize - NewSize;
#ifdef VANTREEL_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(next, OldSize - NewSize);
#endif
    return true;
}

TXMLAttributes *TXMLItemPool::makeAttributes() {
    char *room = bytes(sizeof(TXMLAttributes), alignof(TXMLAttributes));
    attributeLists.push_back(nullptr); // before the list is made, as it may throw
    attributeLists.back() = new (room) TXMLAttributes();
    return attributeLists.back();
}

void TXMLItemPool::destroyAttributes() noexcept {
    for (TXMLAttributes *list : attributeLists)
        list->~TXMLAttributes();
    attributeLists.clear();
}

void *TXMLItemPool::takeItem() {
    if (freeItems == nullptr)
        return bytes(sizeof(TXMLItem), alignof(TXMLItem));
    FreeItem *item = freeItems;
    freeItems = item->next;
    return item;
}

void TXMLItemPool::giveItem(void *Room) noexcept {
    freeItems = new (Room) FreeItem{freeItems};
}

void TXMLItemPool::reset() noexcept {
    destroyAttributes();
    freeItems = nullptr;
    current = 0;
    next = blocks.empty() ? nullptr : blocks[0].bytes.get();
    end = blocks.empty() ? nullptr : next + blocks[0].size;
    poison(0, blocks.size());
}

void TXMLItemPool::trimUnused() noexcept {
    if (current + 1 < blocks.size())
        blocks.resize(current + 1);
}

void PooledText::assign(TXMLItemPool &Pool, std::string_view Value) {
    if (Value.size() > capacity) {
        // The old bytes stay in the pool, so Value may still be read from them.
        char *room = Pool.bytes(Value.size());
        std::memcpy(room, Value.data(), Value.size());
        data = room;
        capacity = checkedSize(Value.size());
    } else if (!Value.empty()) {
        std::memmove(data, Value.data(), Value.size());
    }
    size = static_cast<std::uint32_t>(Value.size());
}

char *PooledText::reserve(TXMLItemPool &Pool, std::size_t More) {
    const std::size_t needed = std::size_t{size} + More;
    if (needed <= capacity)
        return data + size;
    if (Pool.extend(data, capacity, needed - capacity)) {
        capacity = checkedSize(needed);
        return data + size;
    }
    const std::size_t room = size == 0 ? needed : std::max(needed, 2 * std::size_t{capacity});
    char *moved = Pool.bytes(room);
    if (size > 0)
        std::memcpy(moved, data, size);
    data = moved;
    capacity = checkedSize(room);
    return data + size;
}

void PooledText::grown(TXMLItemPool &Pool, std::size_t Written) {
    size += static_cast<std::uint32_t>(Written);
    // Room reserved and not written goes back while it is the pool's last.
    if (Pool.shrink(data, capacity, size))
        capacity = size;
}

void ChildList::insert(TXMLItemPool &Pool, std::size_t Index, TXMLItem *Item) {
    if (count == capacity) {
        // Four first, an RSS item's children, then twice as many each time.
        const std::size_t room = capacity == 0 ? 4 : 2 * std::size_t{capacity};
        auto **bigger = reinterpret_cast<TXMLItem **>(
            Pool.bytes(room * sizeof(TXMLItem *), alignof(TXMLItem *)));
        if (count > 0)
            std::memcpy(bigger, items, count * sizeof(TXMLItem *));
        items = bigger;
        capacity = checkedSize(room);
    }
    std::memmove(items + Index + 1, items + Index, (count - Index) * sizeof(TXMLItem *));
    items[Index] = Item;
    ++count;
}

TXMLItem *ChildList::remove(std::size_t Index) {
    TXMLItem *item = items[Index];
    std::memmove(items + Index, items + Index + 1, (count - Index - 1) * sizeof(TXMLItem *));
    --count;
    return item;
}

} // namespace vantreel

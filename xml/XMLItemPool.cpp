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
constexpr std::size_t blockSize = 64 * 1024;
constexpr std::size_t ownBlockFrom = blockSize / 8;

constexpr const char *textTooLong = VANTREEL_TEXT("XML text too long");

std::uint32_t checkedSize(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error(textTooLong);
    return static_cast<std::uint32_t>(size);
}

} // namespace

TXMLItemPool::TXMLItemPool() = default;

TXMLItemPool::~TXMLItemPool() {
    destroyAttributes();
}

void TXMLItemPool::poison([[maybe_unused]] std::size_t from,
                          [[maybe_unused]] std::size_t to) noexcept {
#ifdef VANTREEL_POOL_POISONS
    for (std::size_t i = from; i < to; ++i)
        ASAN_POISON_MEMORY_REGION(blocks[i].bytes.get(), blocks[i].size);
#endif
}

char *TXMLItemPool::bytesFromAnotherBlock(std::size_t size, std::size_t align) {
    if (size >= ownBlockFrom && !blocks.empty()) {
        // A block of its own, before the current one, which goes on being cut.
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(current),
                      Block{std::make_unique_for_overwrite<char[]>(size), size});
        ++current;
        return blocks[current - 1].bytes.get();
    }
    // The next block kept from an earlier tree, or a new one.
    if (current + 1 < blocks.size() && blocks[current + 1].size >= size) {
        ++current;
    } else {
        const std::size_t room = std::max(size, blockSize);
        const std::size_t at = blocks.empty() ? 0 : current + 1;
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at),
                      Block{std::make_unique_for_overwrite<char[]>(room), room});
        current = at;
        poison(at, at + 1);
    }
    next = blocks[current].bytes.get();
    end = next + blocks[current].size;
    return bytes(size, align);
}

bool TXMLItemPool::extend(const char *start, std::size_t size, std::size_t more) {
    if (start == nullptr || start + size != next || static_cast<std::size_t>(end - next) < more)
        return false;
    unpoison(next, more);
    next += more;
    return true;
}

bool TXMLItemPool::shrink(const char *start, std::size_t oldSize, std::size_t newSize) {
    if (start == nullptr || start + oldSize != next)
        return false;
    next -= oldSize - newSize;
#ifdef VANTREEL_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(next, oldSize - newSize);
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

void TXMLItemPool::giveItem(void *room) noexcept {
    freeItems = new (room) FreeItem{freeItems};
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

void PooledText::assign(TXMLItemPool &pool, std::string_view value) {
    if (value.size() > capacity) {
        // The old bytes stay in the pool, so value may still be read from them.
        char *room = pool.bytes(value.size());
        std::memcpy(room, value.data(), value.size());
        data = room;
        capacity = checkedSize(value.size());
    } else if (!value.empty()) {
        std::memmove(data, value.data(), value.size());
    }
    size = static_cast<std::uint32_t>(value.size());
}

char *PooledText::reserve(TXMLItemPool &pool, std::size_t more) {
    const std::size_t needed = std::size_t{size} + more;
    if (needed <= capacity)
        return data + size;
    if (pool.extend(data, capacity, needed - capacity)) {
        capacity = checkedSize(needed);
        return data + size;
    }
    const std::size_t room = size == 0 ? needed : std::max(needed, 2 * std::size_t{capacity});
    char *moved = pool.bytes(room);
    if (size > 0)
        std::memcpy(moved, data, size);
    data = moved;
    capacity = checkedSize(room);
    return data + size;
}

void PooledText::grown(TXMLItemPool &pool, std::size_t written) {
    size += static_cast<std::uint32_t>(written);
    // Room reserved and not written goes back while it is the pool's last.
    if (pool.shrink(data, capacity, size))
        capacity = size;
}

void ChildList::insert(TXMLItemPool &pool, std::size_t Index, TXMLItem *Item) {
    if (count == capacity) {
        // Four first, an RSS item's children, then twice as many each time.
        const std::size_t room = capacity == 0 ? 4 : 2 * std::size_t{capacity};
        auto **bigger = reinterpret_cast<TXMLItem **>(
            pool.bytes(room * sizeof(TXMLItem *), alignof(TXMLItem *)));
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

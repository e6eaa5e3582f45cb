#pragma once

// The item pool: the memory of an item tree, and the names, texts and child
// lists that live in it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREEL_POOL_POISONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANTREEL_POOL_POISONS 1
#endif
#ifdef VANTREEL_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace vantreel {

class TXMLAttributes;
class TXMLItem;

// The memory of one tree: its items, names, texts, child lists and attribute
// lists are cut from blocks of 64 KB instead of taking a heap block each, so a
// load costs a block per few hundred items, and the whole tree goes at once.
// The blocks stay when the tree goes, so the next load of a similar document
// finds its memory in place rather than asking the system again; those a load
// leaves unused are freed after it.
class TXMLItemPool {
public:
    TXMLItemPool();
    ~TXMLItemPool();
    TXMLItemPool(const TXMLItemPool &) = delete;
    TXMLItemPool &operator=(const TXMLItemPool &) = delete;

    // size bytes aligned to align, a power of two no larger than a pointer's
    // alignment. Throws std::bad_alloc.
    [[nodiscard]] char *bytes(std::size_t size, std::size_t align = 1) {
        const std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(next)) & (align - 1);
        if (static_cast<std::size_t>(end - next) < pad + size)
            return bytesFromAnotherBlock(size, align);
        char *start = next + pad;
        next = start + size;
        unpoison(start, size);
        return start;
    }
    // When the size bytes at start are the last ones cut and the block has
    // room, they grow by more in place and the result is true.
    bool extend(const char *start, std::size_t size, std::size_t more);
    // When the oldSize bytes at start are the last ones cut, all but their
    // first newSize go back and the result is true.
    bool shrink(const char *start, std::size_t oldSize, std::size_t newSize);

    // An empty attribute list, alive until the pool starts over.
    [[nodiscard]] TXMLAttributes *makeAttributes();

    // Room for an item; the room of an item whose life has ended comes first.
    [[nodiscard]] void *takeItem();
    // The room of an item whose life has ended.
    void giveItem(void *room) noexcept;

    // The whole tree is gone: every block is free for the next one.
    void reset() noexcept;
    // Frees the blocks that nothing has been cut from since the last reset.
    void trimUnused() noexcept;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
    };
    struct FreeItem {
        FreeItem *next;
    };

    char *bytesFromAnotherBlock(std::size_t size, std::size_t align);
    void destroyAttributes() noexcept;
    // Under AddressSanitizer the bytes no tree holds are poisoned, so that
    // reading a name or text after its tree is gone is reported as it would be
    // with a heap block each.
    void poison(std::size_t from, std::size_t to) noexcept;
    static void unpoison([[maybe_unused]] const char *start,
                         [[maybe_unused]] std::size_t size) noexcept {
#ifdef VANTREEL_POOL_POISONS
        ASAN_UNPOISON_MEMORY_REGION(start, size);
#endif
    }

    std::vector<Block> blocks;
    std::size_t current = 0; // the block being cut; those after it are unused
    char *next = nullptr;    // its first free byte
    char *end = nullptr;
    FreeItem *freeItems = nullptr;
    std::vector<TXMLAttributes *> attributeLists;
};

// A name or a text in its tree's pool. Its capacity is the room it owns, so
// pieces joined to a text grow it in place or geometrically, never quadratically.
struct PooledText {
    char *data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;

    [[nodiscard]] std::string_view view() const { return {data, size}; }
    // Replaces the bytes with value, which may lie in the pool, even in these bytes.
    void assign(TXMLItemPool &pool, std::string_view value);
    // Room for more bytes after the present ones, where the caller writes at
    // most that many; grown then tells how many it wrote.
    [[nodiscard]] char *reserve(TXMLItemPool &pool, std::size_t more);
    void grown(TXMLItemPool &pool, std::size_t written);
    void clear() { size = 0; }
};

// The children of an item in document order, in its tree's pool.
class ChildList {
public:
    [[nodiscard]] std::size_t size() const { return count; }
    [[nodiscard]] bool empty() const { return count == 0; }
    [[nodiscard]] TXMLItem *operator[](std::size_t Index) const { return items[Index]; }
    [[nodiscard]] TXMLItem *const *begin() const { return items; }
    [[nodiscard]] TXMLItem *const *end() const { return items + count; }

    void insert(TXMLItemPool &pool, std::size_t Index, TXMLItem *Item);
    void append(TXMLItemPool &pool, TXMLItem *Item) { insert(pool, count, Item); }
    // Takes the item at Index out of the list and returns it.
    TXMLItem *remove(std::size_t Index);
    // An empty list owning no room; the room it had stays in the pool until that starts over.
    void forget() { *this = ChildList(); }

private:
    TXMLItem **items = nullptr;
    std::uint32_t count = 0;
    std::uint32_t capacity = 0;
};

} // namespace vantreel

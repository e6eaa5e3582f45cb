#pragma once

// The item pool: the slots the items of one tree live in.

#include "xml/ECXMLParser.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vantreel {

// Slots for the items of one tree, taken from blocks of a few hundred. A slot
// given back is reused by the next item; when the last item goes, all blocks
// but the first are freed.
class TXMLItemPool {
public:
    // Room for one item; throws std::bad_alloc.
    void *take() {
        ++live;
        if (freeSlots != nullptr) {
            Slot *slot = freeSlots;
            freeSlots = slot->next;
            return slot;
        }
        if (used == BlockSlots || slotBlocks.empty()) {
            try {
                slotBlocks.push_back(std::make_unique_for_overwrite<Slot[]>(BlockSlots));
            } catch (...) {
                --live;
                throw;
            }
            used = 0;
        }
        return &slotBlocks.back()[used++];
    }

    // The slot of an item whose life has ended.
    void give(void *Room) noexcept {
        Slot *slot = static_cast<Slot *>(Room);
        slot->next = freeSlots;
        freeSlots = slot;
        if (--live == 0) {
            slotBlocks.resize(1);
            freeSlots = nullptr;
            used = 0;
        }
    }

private:
    static constexpr std::size_t BlockSlots = 256;
    union Slot {
        Slot *next;
        alignas(TXMLItem) unsigned char item[sizeof(TXMLItem)];
    };
    std::vector<std::unique_ptr<Slot[]>> slotBlocks;
    std::size_t used = 0;      // slots of the last block handed out
    Slot *freeSlots = nullptr; // slots given back, each naming the next
    std::size_t live = 0;
};

} // namespace vantreel

// Counts live heap bytes, while asked to, by replacing the global operator new and delete; in a
// file of its own so the compiler sees no mix of new with free.
#include "bench/xml/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
std::atomic<long long> liveBytes{0};
std::atomic<bool> counting{false};
} // namespace

long long liveHeapBytes() {
    return liveBytes;
}

void countHeapBytes(bool on) {
    counting = on;
}

void *operator new(std::size_t size) {
    void *p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    if (counting)
        liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

void operator delete(void *p) noexcept {
    if (p != nullptr && counting)
        liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept {
    operator delete(p);
}

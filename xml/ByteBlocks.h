#pragma once

// Sixteen bytes at a time, for the reader's scanning loops. Written with the
// compilers' vector extensions, which become SSE2 on x86-64 and NEON on ARM.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vantreel::blocks {

// Sixteen bytes; comparing them with a byte gives Lanes.
using Bytes = unsigned char __attribute__((vector_size(16)));
// A comparison's result: all ones in a lane where it holds, zero elsewhere.
using Lanes = signed char __attribute__((vector_size(16)));

// Each lane's own index, to keep lanes below a count.
inline constexpr Lanes laneIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

static_assert(std::endian::native == std::endian::little, "the lanes are read lowest first");

// The sixteen bytes from p on; all of them must be readable.
inline Bytes blockAt(const char *p) {
    Bytes block;
    std::memcpy(&block, p, sizeof block);
    return block;
}

// Writes the sixteen bytes to p.
inline void storeAt(char *p, Bytes block) {
    std::memcpy(p, &block, sizeof block);
}

// Index of the first set lane, 16 when none.
inline std::size_t firstSet(Lanes set) {
    std::uint64_t halves[2];
    std::memcpy(halves, &set, sizeof halves);
    if (halves[0] != 0)
        return static_cast<std::size_t>(std::countr_zero(halves[0]) / 8);
    if (halves[1] != 0)
        return 8 + static_cast<std::size_t>(std::countr_zero(halves[1]) / 8);
    return 16;
}

// Number of set lanes.
inline int countSet(Lanes set) {
    std::uint64_t halves[2];
    std::memcpy(halves, &set, sizeof halves);
    // Each set lane becomes a byte of 1; a multiplication sums the bytes in the top one.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    return static_cast<int>((((halves[0] & ones) + (halves[1] & ones)) * ones) >> 56);
}

} // namespace vantreel::blocks

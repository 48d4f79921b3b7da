#include "model/radix_sort.h"

#include <array>
#include <bit>
#include <cstddef>
#include <utility>

// A least-significant-digit radix sort: each pass distributes the entries by one
// digit of the key, in order, so equal keys never change places. Only the bits
// in which some keys differ are sorted on; the others cannot change the order.
// An entry is the key in the high half of a 64-bit word and the index in the
// low half: small entries move fastest.
void StableSortByKey(std::vector<int32_t>& indices, const std::vector<uint32_t>& keys) {
    if (indices.size() < 2)
        return;
    std::vector<uint64_t> entries(indices.size());
    const uint32_t first = keys[static_cast<size_t>(indices.front())];
    uint32_t varying = 0;
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint32_t key = keys[static_cast<size_t>(indices[i])];
        varying |= key ^ first;
        entries[i] = uint64_t{key} << 32 | static_cast<uint32_t>(indices[i]);
    }
    if (varying == 0)
        return;

    constexpr int DigitBits = 11;
    constexpr size_t Buckets = size_t{1} << DigitBits;
    constexpr uint64_t DigitMask = Buckets - 1;
    const int low = 32 + std::countr_zero(varying);
    const int high = 32 + static_cast<int>(std::bit_width(varying));
    const int digits = (high - low + DigitBits - 1) / DigitBits;

    // All the digits' counts in one reading of the entries.
    std::vector<std::array<size_t, Buckets>> counts(static_cast<size_t>(digits));
    for (const uint64_t e : entries)
        for (int d = 0; d < digits; ++d)
            ++counts[static_cast<size_t>(d)][(e >> (low + d * DigitBits)) & DigitMask];

    std::vector<uint64_t> buffer(entries.size());
    for (int d = 0; d < digits; ++d) {
        std::array<size_t, Buckets>& starts = counts[static_cast<size_t>(d)];
        size_t next = 0;
        for (size_t& bucket : starts)
            next += std::exchange(bucket, next);
        const int shift = low + d * DigitBits;
        for (const uint64_t e : entries)
            buffer[starts[(e >> shift) & DigitMask]++] = e;
        entries.swap(buffer);
    }
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<int32_t>(static_cast<uint32_t>(entries[i]));
}

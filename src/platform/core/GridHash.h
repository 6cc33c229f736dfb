#pragma once
// GridHash: spreads the cells of a grid on the ground plane over a table of
// buckets, for neighbour searches that rebuild their grid every step (trigger
// pairs, the crowd's push-apart).

#include <cstddef>
#include <cstdint>

namespace korvath {

struct GridHash {
    // A power of two, at least twice the number of items: few cells share a bucket.
    static size_t BucketsFor(size_t items) {
        size_t buckets = 1;
        while (buckets < 2 * items) buckets <<= 1;
        return buckets;
    }
    static size_t Bucket(int32_t x, int32_t z, size_t buckets) {
        return size_t((uint32_t(x) * 73856093u) ^ (uint32_t(z) * 19349663u)) & (buckets - 1);
    }
};

} // namespace korvath

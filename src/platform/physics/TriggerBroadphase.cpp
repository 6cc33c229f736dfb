#include "platform/physics/TriggerBroadphase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GridHash.h"

namespace korvath {

namespace {

int32_t CellIndex(float v, float cell) { return int32_t(std::clamp(std::floor(v / cell), -1e9f, 1e9f)); }

bool Overlaps(const TriggerBroadphase::Box& a, const TriggerBroadphase::Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
           b.min.z <= a.max.z;
}

} // namespace

void TriggerBroadphase::Clear() { boxes_.clear(); }

void TriggerBroadphase::Add(const Box& box) { boxes_.push_back(box); }

void TriggerBroadphase::FindPairs(std::vector<std::pair<int, int>>& out) {
    const int total = int(boxes_.size());
    unsorted_.clear();
    large_.clear();
    float cell = 0.5f;
    int small = 0;
    for (int i = 0; i < total; ++i) {
        const Box& b = boxes_[i];
        const float extent = std::max(b.max.x - b.min.x, b.max.z - b.min.z);
        if (extent <= kLargestCell) {  // false for a box that is not finite: those go with the large ones
            ++small;
            cell = std::max(cell, extent);
        } else {
            large_.push_back(i);
        }
    }

    // A loose grid: each small box sits in the cell of its centre. The cells are as wide as the
    // widest small box, so two boxes that overlap sit in the same or neighbouring cells. Cells
    // hash into twice as many buckets as boxes; the boxes are laid out bucket by bucket.
    const size_t buckets = GridHash::BucketsFor(size_t(small));
    bucketOf_.assign(size_t(total), -1);
    bucketStart_.assign(buckets + 1, 0);
    cells_.resize(size_t(total));
    for (int i = 0; i < total; ++i) {
        const Box& b = boxes_[i];
        if (!(std::max(b.max.x - b.min.x, b.max.z - b.min.z) <= kLargestCell)) continue;
        cells_[i] = {CellIndex(0.5f * (b.min.x + b.max.x), cell), CellIndex(0.5f * (b.min.z + b.max.z), cell)};
        bucketOf_[i] = int(GridHash::Bucket(cells_[i].first, cells_[i].second, buckets));
        ++bucketStart_[size_t(bucketOf_[i]) + 1];
    }
    for (size_t k = 0; k < buckets; ++k) bucketStart_[k + 1] += bucketStart_[k];
    placed_.resize(size_t(small));
    counts_.assign(bucketStart_.begin(), bucketStart_.end() - 1);  // next free place per bucket
    for (int i = 0; i < total; ++i) {
        if (bucketOf_[i] < 0) continue;
        const Box& b = boxes_[i];
        placed_[size_t(counts_[size_t(bucketOf_[i])]++)] = {b, i, cells_[i].first, cells_[i].second};
    }

    // Only triggers look around; a pair of two triggers is taken by the lower one.
    for (const Placed& a : placed_) {
        if (!a.box.trigger) continue;
        for (int32_t dz = -1; dz <= 1; ++dz)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t x = a.cellX + dx, z = a.cellZ + dz;
                const size_t bucket = GridHash::Bucket(x, z, buckets);
                for (int m = bucketStart_[bucket]; m < bucketStart_[bucket + 1]; ++m) {
                    const Placed& b = placed_[size_t(m)];
                    if (b.cellX != x || b.cellZ != z || b.index == a.index || (b.box.trigger && b.index < a.index)) continue;
                    if (Overlaps(a.box, b.box) && MayPair(a.box, b.box))
                        unsorted_.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
                }
            }
    }
    // Large boxes (the ground, a wide aura) against every other box.
    for (size_t l = 0; l < large_.size(); ++l) {
        const int i = large_[l];
        const Box& a = boxes_[i];
        for (const Placed& b : placed_)
            if (Overlaps(a, b.box) && MayPair(a, b.box)) unsorted_.emplace_back(std::min(i, b.index), std::max(i, b.index));
        for (size_t m = l + 1; m < large_.size(); ++m) {
            const Box& b = boxes_[large_[m]];
            if (Overlaps(a, b) && MayPair(a, b)) unsorted_.emplace_back(std::min(i, large_[m]), std::max(i, large_[m]));
        }
    }
    SortPairs(out);
}

// A counting sort by the lower number, then the few partners of each in order.
void TriggerBroadphase::SortPairs(std::vector<std::pair<int, int>>& out) {
    counts_.assign(boxes_.size() + 1, 0);
    for (auto [lo, hi] : unsorted_) ++counts_[size_t(lo) + 1];
    for (size_t k = 1; k < counts_.size(); ++k) counts_[k] += counts_[k - 1];
    out.resize(unsorted_.size());
    for (auto pair : unsorted_) out[size_t(counts_[size_t(pair.first)]++)] = pair;
    // counts_[lo] now ends lo's run.
    size_t begin = 0;
    for (size_t lo = 0; lo < boxes_.size(); ++lo) {
        const size_t end = size_t(counts_[lo]);
        for (size_t i = begin + 1; i < end; ++i)
            for (size_t k = i; k > begin && out[k].second < out[k - 1].second; --k) std::swap(out[k], out[k - 1]);
        begin = end;
    }
}

} // namespace korvath

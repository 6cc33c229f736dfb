#pragma once
// TriggerBroadphase: finds, once per physics step, every pair of bounding boxes
// that overlap where at least one box belongs to a trigger. Built from scratch
// each step on a loose grid over the ground plane, so a crowd that moves every
// step costs no pair bookkeeping.

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace korvath {

class TriggerBroadphase {
public:
    void Clear();
    // Adds a box; boxes are numbered in the order they are added.
    void Add(glm::vec3 min, glm::vec3 max, bool trigger);
    // Every overlapping pair (touching counts) with a trigger in it, each once, as (lower, higher)
    // numbers, in ascending order.
    void FindPairs(std::vector<std::pair<int, int>>& out);

    // Boxes wider than this (in x or z) are tested against all others instead of going on the grid.
    static constexpr float kLargestCell = 2.5f;

private:
    struct Box {
        glm::vec3 min, max;
        bool trigger;
    };
    // A small box on the grid, in bucket order so that neighbours lie close in memory.
    struct Placed {
        glm::vec3 min, max;
        int index;
        bool trigger;
        int32_t cellX, cellZ;
    };
    void SortPairs(std::vector<std::pair<int, int>>& pairs);

    std::vector<Box> boxes_;
    // Scratch kept for its capacity.
    std::vector<int> large_, bucketOf_, bucketStart_, counts_;
    std::vector<std::pair<int32_t, int32_t>> cells_;
    std::vector<Placed> placed_;
    std::vector<std::pair<int, int>> unsorted_;
};

} // namespace korvath

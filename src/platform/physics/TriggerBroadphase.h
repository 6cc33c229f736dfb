#pragma once
// TriggerBroadphase: finds, once per physics step, every pair of bounding boxes
// that overlap and could make a trigger contact: one of them a trigger, one of
// them on a rigid body, not both on the same body, on layers that meet. Built
// from scratch each step on a loose grid over the ground plane, so a crowd that
// moves every step costs no pair bookkeeping.

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace korvath {

class TriggerBroadphase {
public:
    struct Box {
        glm::vec3 min{0}, max{0};
        bool trigger = false;
        bool body = false;      // on a rigid body
        uintptr_t group = 0;    // the body, when there is one: boxes of one body never pair
        uint32_t layers = ~0u;  // the layer it is on, as a bit
        uint32_t meets = ~0u;   // the layers it meets
    };
    // Whether the two boxes may pair at all, before their places are looked at.
    static bool MayPair(const Box& a, const Box& b) {
        return (a.trigger || b.trigger) && (a.body || b.body) && (a.group == 0 || a.group != b.group) &&
               (a.meets & b.layers) && (b.meets & a.layers);
    }

    void Clear();
    // Adds a box; boxes are numbered in the order they are added.
    void Add(const Box& box);
    // Every overlapping pair (touching counts) with a trigger in it, each once, as (lower, higher)
    // numbers, in ascending order.
    void FindPairs(std::vector<std::pair<int, int>>& out);

    // Boxes wider than this (in x or z) are tested against all others instead of going on the grid.
    static constexpr float kLargestCell = 2.5f;

private:
    // A small box on the grid, in bucket order so that neighbours lie close in memory.
    struct Placed {
        Box box;
        int index;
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

// The trigger broadphase finds exactly the overlapping pairs that may make a trigger
// contact, each once and in order, whatever mix of small, large and broken boxes,
// bodies and layers it is given.

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/TriggerBroadphase.h"

namespace korvath {
namespace {

using Input = TriggerBroadphase::Box;

Input MakeBox(glm::vec3 min, glm::vec3 max, bool trigger, bool body = true, uintptr_t group = 0) {
    Input b;
    b.min = min;
    b.max = max;
    b.trigger = trigger;
    b.body = body;
    b.group = group;
    return b;
}

// Every pair, tested by the rules written out again.
std::vector<std::pair<int, int>> BruteForce(const std::vector<Input>& boxes) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < int(boxes.size()); ++i)
        for (int j = i + 1; j < int(boxes.size()); ++j) {
            const Input &a = boxes[i], &b = boxes[j];
            bool overlap = true;
            for (int k = 0; k < 3; ++k) overlap = overlap && a.min[k] <= b.max[k] && b.min[k] <= a.max[k];
            const bool sameBody = a.group != 0 && a.group == b.group;
            const bool layersMeet = (a.meets & b.layers) && (b.meets & a.layers);
            if (overlap && (a.trigger || b.trigger) && (a.body || b.body) && !sameBody && layersMeet)
                pairs.emplace_back(i, j);
        }
    return pairs;
}

std::vector<std::pair<int, int>> Found(TriggerBroadphase& broadphase, const std::vector<Input>& boxes) {
    broadphase.Clear();
    for (const Input& b : boxes) broadphase.Add(b);
    std::vector<std::pair<int, int>> pairs;
    broadphase.FindPairs(pairs);
    return pairs;
}

TEST(TriggerBroadphaseTest, FindsTheSamePairsAsTestingEveryPair) {
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    struct Crowd {
        const char* what;
        int boxes;
        float spread, smallest, largest;
        float triggerShare;
    };
    const Crowd crowds[] = {
        {"a dense melee", 600, 12, 0.3f, 1.5f, 0.5f},
        {"a sparse field", 200, 80, 0.2f, 2.0f, 0.3f},
        {"boxes wider than a cell", 150, 20, 0.5f, 9, 0.5f},
        {"far from the origin", 200, 10, 0.3f, 1.5f, 0.5f},
        {"triggers only", 300, 10, 0.3f, 1.2f, 1},
        {"no triggers", 300, 10, 0.3f, 1.2f, 0},
    };
    TriggerBroadphase broadphase;  // reused: nothing may leak from one step into the next
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.what);
        const float offset = std::string(crowd.what) == "far from the origin" ? -1e5f : 0;
        std::vector<Input> boxes;
        for (int i = 0; i < crowd.boxes; ++i) {
            glm::vec3 c(uniform(-crowd.spread, crowd.spread) + offset, uniform(0, 2), uniform(-crowd.spread, crowd.spread));
            glm::vec3 h(uniform(crowd.smallest, crowd.largest), uniform(0.2f, 1), uniform(crowd.smallest, crowd.largest));
            Input box = MakeBox(c - h * 0.5f, c + h * 0.5f, uniform(0, 1) < crowd.triggerShare, uniform(0, 1) < 0.8f,
                                uintptr_t(uniform(0, 1) < 0.5f ? 1 + i / 2 : 0));  // pairs of boxes on one body
            const int layer = int(uniform(0, 3.99f));
            box.layers = 1u << layer;
            box.meets = layer == 3 ? 1u << 3 : ~(1u << 3);  // layer 3 meets only itself
            boxes.push_back(box);
        }
        // Boxes that share a face exactly, as a unit standing on flat ground does.
        boxes.push_back(MakeBox({-30, -1, -30}, {30, 0, 30}, false, false));
        boxes.push_back(MakeBox({offset, 0, 0}, {offset + 1, 1, 1}, true));
        boxes.push_back(MakeBox({offset + 1, 0, 0}, {offset + 2, 1, 1}, true));
        EXPECT_EQ(Found(broadphase, boxes), BruteForce(boxes)) << "the same pairs, in ascending order";
        const auto expected = BruteForce(boxes);
        if (crowd.triggerShare > 0) {
            EXPECT_FALSE(expected.empty());
        }
    }
}

TEST(TriggerBroadphaseTest, BoxesThatAreNotFiniteMeetNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    TriggerBroadphase broadphase;
    const std::vector<Input> boxes = {
        MakeBox({0, 0, 0}, {1, 1, 1}, true),
        MakeBox({nan, 0, 0}, {nan, 1, 1}, true),
        MakeBox({-inf, 0, 0}, {inf, 1, 1}, true),  // endless, but still a box: it meets the others
        MakeBox({0.5f, 0, 0.5f}, {2, 1, 2}, false),
    };
    EXPECT_EQ(Found(broadphase, boxes), (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}, {2, 3}}));
}

} // namespace
} // namespace korvath

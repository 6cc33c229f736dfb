// Exact overlap of placed boxes, spheres and capsules: hand-made cases where a
// bounding-box test would be wrong, and random poses against brute-force references.

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/physics/ShapeOverlap.h"

namespace korvath {
namespace {

using Kind = PlacedShape::Kind;

// The axis can have any length except zero: it is normalized here because angleAxis expects a unit
// vector.
glm::mat3 Turn(float degrees, glm::vec3 axis) { return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::normalize(axis))); }

// Sizes are half extents, so glm::vec3(1) gives a cube 2 m wide. The columns of axes must be
// orthonormal, since the references below invert them by transposing.
PlacedShape Box(glm::vec3 at, glm::vec3 half, glm::mat3 axes = glm::mat3(1)) {
    PlacedShape s;
    s.kind = Kind::Box;
    s.center = at;
    s.halfExtents = half;
    s.axes = axes;
    return s;
}
PlacedShape Sphere(glm::vec3 at, float radius) {
    PlacedShape s;
    s.kind = Kind::Sphere;
    s.center = at;
    s.radius = radius;
    return s;
}
// halfHeight is half the core segment without the caps: radius 0.5 and halfHeight 0.5 reach 1 m
// from the centre. axis picks the column of axes that the segment runs along, 0 to 2.
PlacedShape Capsule(glm::vec3 at, float radius, float halfHeight, glm::mat3 axes = glm::mat3(1), int axis = 1) {
    PlacedShape s;
    s.kind = Kind::Capsule;
    s.center = at;
    s.radius = radius;
    s.halfHeight = halfHeight;
    s.axes = axes;
    s.axis = axis;
    return s;
}

TEST(ShapeOverlapTest, HandMadeCasesEitherWayRound) {
    const glm::mat3 diamond = Turn(45, {0, 1, 0});
    struct Case {
        const char* what;
        PlacedShape a, b;
        bool overlap;
    };
    // Touching counts as overlap: faces at distance 2 and spheres at 1.5 = 1 + 0.5 expect true.
    // The near misses are small. The sphere at (1.6, 1.6) is 0.85 from the box's edge at (1, 1),
    // just over its radius of 0.8. The crossed edges each reach 1.414 towards the other, 2.828
    // together, so centres 2.9 apart miss and 2.8 apart meet.
    const Case cases[] = {
        {"boxes side by side, a hair apart", Box({0, 0, 0}, glm::vec3(1)), Box({2.01f, 0, 0}, glm::vec3(1)), false},
        {"boxes face to face", Box({0, 0, 0}, glm::vec3(1)), Box({2, 0, 0}, glm::vec3(1)), true},
        {"box inside a box", Box({0, 0, 0}, glm::vec3(3)), Box({0.5f, 0, 0}, glm::vec3(0.2f)), true},
        // Bounds overlap by 0.4 m, but the turned box's corner points at the other's corner: apart.
        {"a diamond off a box's corner", Box({0, 0, 0}, glm::vec3(1)), Box({2.2f, 0, 2.2f}, glm::vec3(1), diamond),
         false},
        {"a diamond's corner in a box's face", Box({0, 0, 0}, glm::vec3(1)), Box({2.3f, 0, 0}, glm::vec3(1), diamond),
         true},
        // No face normal separates these two: only the cross of two edges does.
        {"crossed edges apart", Box({0, 0, 0}, glm::vec3(1), Turn(45, {1, 0, 0})),
         Box({0, 2.9f, 0}, glm::vec3(1), Turn(45, {0, 0, 1})), false},
        {"crossed edges touching", Box({0, 0, 0}, glm::vec3(1), Turn(45, {1, 0, 0})),
         Box({0, 2.8f, 0}, glm::vec3(1), Turn(45, {0, 0, 1})), true},
        {"sphere off a box's corner", Box({0, 0, 0}, glm::vec3(1)), Sphere({1.6f, 1.6f, 0}, 0.8f), false},
        {"sphere on a box's face", Box({0, 0, 0}, glm::vec3(1)), Sphere({1.7f, 0.9f, 0}, 0.75f), true},
        {"sphere inside a box", Box({0, 0, 0}, glm::vec3(2)), Sphere({0.5f, 0, 0}, 0.1f), true},
        // A long capsule lying across a box, both ends well outside it.
        {"capsule through a box", Box({0, 0, 0}, glm::vec3(0.5f)), Capsule({0, 0.4f, 0}, 0.05f, 5, glm::mat3(1), 0), true},
        {"capsule past a box's edge", Box({0, 0, 0}, glm::vec3(0.5f)),
         Capsule({0.9f, 0, 0.9f}, 0.5f, 3), false},
        {"capsule along a box's edge", Box({0, 0, 0}, glm::vec3(0.5f)), Capsule({0.8f, 0, 0.8f}, 0.45f, 3), true},
        {"upright capsules side by side", Capsule({0, 1, 0}, 0.5f, 0.5f), Capsule({0.99f, 1, 0}, 0.5f, 0.5f), true},
        {"upright capsules apart", Capsule({0, 1, 0}, 0.5f, 0.5f), Capsule({1.01f, 1, 0}, 0.5f, 0.5f), false},
        {"capsule above a capsule's cap", Capsule({0, 1, 0}, 0.5f, 0.5f), Capsule({0, 3.05f, 0}, 0.5f, 0.5f), false},
        {"crossed capsules", Capsule({0, 0, 0}, 0.2f, 2, glm::mat3(1), 0), Capsule({0, 0.35f, 0}, 0.2f, 2, glm::mat3(1), 2),
         true},
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({0, 1.5f, 0}, 0.5f), true},
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({0, 1.51f, 0}, 0.5f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeOverlap::Test(c.a, c.b), c.overlap) << c.what;
        // The swapped call catches an answer that depends on which kind of shape comes first.
        EXPECT_EQ(ShapeOverlap::Test(c.b, c.a), c.overlap) << c.what << ", the other way round";
    }
}

// References built from points only: a point's distance to a box, sampled along a segment,
// and the rule that two convex solids meet exactly when an edge of one meets the other.
float PointBoxDistance(glm::vec3 p, const PlacedShape& box) {
    // For orthonormal axes the transpose is the inverse, so this turns the point into the box's
    // own frame.
    const glm::vec3 local = glm::transpose(box.axes) * (p - box.center);
    // Clamping at zero gives every point inside the box a distance of exactly 0, which
    // BoxesMatchTheEdgeRule relies on.
    return glm::length(glm::max(glm::abs(local) - box.halfExtents, glm::vec3(0)));
}
float SampledSegmentBoxDistance(glm::vec3 p, glm::vec3 q, const PlacedShape& box) {
    float best = INFINITY;
    // Both ends are sampled. The result can exceed the true distance by at most half a step: a 4 m
    // capsule core has 1 mm steps, so 0.5 mm. A sphere passes p equal to q and gets its centre's
    // distance.
    for (int i = 0; i <= 4000; ++i) best = std::min(best, PointBoxDistance(p + (q - p) * (float(i) / 4000), box));
    return best;
}
std::array<std::array<glm::vec3, 2>, 12> Edges(const PlacedShape& box) {
    std::array<std::array<glm::vec3, 2>, 12> edges;
    int n = 0;
    // Each axis has four parallel edges, one for each pair of signs on the other two axes. For
    // axis 0 with signs -1 and 1, the edge runs from (-x, -y, z) to (x, -y, z) in half extents.
    for (int axis = 0; axis < 3; ++axis)
        for (int s1 : {-1, 1})
            for (int s2 : {-1, 1}) {
                glm::vec3 from(0);
                from[(axis + 1) % 3] = float(s1) * box.halfExtents[(axis + 1) % 3];
                from[(axis + 2) % 3] = float(s2) * box.halfExtents[(axis + 2) % 3];
                glm::vec3 to = from;
                from[axis] = -box.halfExtents[axis];
                to[axis] = box.halfExtents[axis];
                edges[n++] = {box.center + box.axes * from, box.center + box.axes * to};
            }
    return edges;
}

struct RandomPoses {
    // The fixed seed repeats the same poses on every run of a build, so a reported pose number can
    // be found again.
    std::mt19937 rng{20261223};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::mat3 Axes() {
        glm::quat q(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        // The small offset gives even an all-zero draw a length to normalize.
        return glm::mat3_cast(glm::normalize(q + glm::quat(1e-3f, 0, 0, 0)));
    }
    glm::vec3 Place(float reach) { return {Uniform(-reach, reach), Uniform(-reach, reach), Uniform(-reach, reach)}; }
    // The qualified name is needed because this member hides the free function Box.
    PlacedShape Box() { return korvath::Box(Place(2.5f), {Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f)}, Axes()); }
    PlacedShape Round() {
        if (Uniform(0, 1) < 0.3f) return Sphere(Place(2.5f), Uniform(0.1f, 1));
        // Truncating a draw below 2.99 gives axis 0, 1 or 2, never 3, which would index past the
        // matrix.
        return Capsule(Place(2.5f), Uniform(0.05f, 0.8f), Uniform(0, 2), Axes(), int(Uniform(0, 2.99f)));
    }
};

TEST(ShapeOverlapTest, RoundShapesAgainstBoxesMatchSampledDistances) {
    RandomPoses poses;
    int overlapping = 0;
    for (int i = 0; i < 300; ++i) {
        const PlacedShape box = poses.Box(), round = poses.Round();
        glm::vec3 p = round.center, q = round.center;
        if (round.kind == Kind::Capsule) {
            p -= round.axes[round.axis] * round.halfHeight;
            q += round.axes[round.axis] * round.halfHeight;
        }
        // A capsule is every point within its radius of the core segment, so it meets the box when
        // the segment comes closer than the radius. The sampling error stays well inside the 2 mm
        // band skipped below.
        const float gap = SampledSegmentBoxDistance(p, q, box) - round.radius;
        if (std::fabs(gap) < 2e-3f) continue;  // too close to call by sampling
        EXPECT_EQ(ShapeOverlap::Test(box, round), gap < 0) << "pose " << i << ", gap " << gap;
        overlapping += gap < 0;
    }
    // Without a fair mix, a Test that gave one constant answer could pass nearly every pose.
    // Skipped poses count as apart here.
    EXPECT_GT(overlapping, 30) << "the poses should mix touching and apart";
    EXPECT_LT(overlapping, 270);
}

TEST(ShapeOverlapTest, BoxesMatchTheEdgeRule) {
    RandomPoses poses;
    int overlapping = 0;
    for (int i = 0; i < 300; ++i) {
        const PlacedShape a = poses.Box(), b = poses.Box();
        float gap = INFINITY;
        // Both directions are needed: a small box sunk into a large face has edges inside the
        // large box, while no edge of the large one reaches it.
        for (const auto& [from, to] : Edges(a)) gap = std::min(gap, SampledSegmentBoxDistance(from, to, b));
        for (const auto& [from, to] : Edges(b)) gap = std::min(gap, SampledSegmentBoxDistance(from, to, a));
        // A gap of exactly 0 needs no margin, as a sampled point lies in the other box. A tiny
        // positive gap is unclear, because an edge may clip a corner between two samples.
        if (gap > 0 && gap < 2e-3f) continue;
        EXPECT_EQ(ShapeOverlap::Test(a, b), gap == 0) << "pose " << i << ", gap " << gap;
        overlapping += gap == 0;
    }
    EXPECT_GT(overlapping, 30);
    EXPECT_LT(overlapping, 270);
}

} // namespace
} // namespace korvath

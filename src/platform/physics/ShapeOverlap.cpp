#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace korvath {

namespace {

using Kind = PlacedShape::Kind;

// A sphere is a capsule of no length: both are a segment with a radius.
struct Segment {
    glm::vec3 p, q;
};

Segment CoreOf(const PlacedShape& s) {
    if (s.kind == Kind::Sphere) return {s.center, s.center};
    const glm::vec3 half = s.axes[std::clamp(s.axis, 0, 2)] * s.halfHeight;
    return {s.center - half, s.center + half};
}

// Squared distance between two segments (closest points by clamped parameters).
float SegmentSegmentDistance2(const Segment& a, const Segment& b) {
    constexpr float kEps = 1e-12f;
    const glm::vec3 d1 = a.q - a.p, d2 = b.q - b.p, r = a.p - b.p;
    const float aa = glm::dot(d1, d1), ee = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (aa <= kEps && ee <= kEps) return glm::dot(r, r);
    if (aa <= kEps) {
        t = std::clamp(f / ee, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (ee <= kEps) {
            s = std::clamp(-c / aa, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = aa * ee - b * b;
            s = denom > kEps ? std::clamp((b * f - c * ee) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / ee;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / aa, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / aa, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 gap = (a.p + d1 * s) - (b.p + d2 * t);
    return glm::dot(gap, gap);
}

// Squared distance from the segment p + t (q - p), t in [0, 1], to the box [-h, h], both in the
// box's own frame. Along each axis the distance outside the slab is piecewise linear in t, so
// between the points where the segment crosses a face plane the squared distance is one quadratic:
// the least of their minima is exact.
float SegmentBoxDistance2(glm::vec3 p, glm::vec3 q, glm::vec3 h) {
    const glm::vec3 d = q - p;
    std::array<float, 8> cuts{};
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (float plane : {-h[i], h[i]}) {
            const float t = (plane - p[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    for (int i = 1; i < n; ++i)  // at most eight: an insertion sort
        for (int k = i; k > 0 && cuts[k] < cuts[k - 1]; --k) std::swap(cuts[k], cuts[k - 1]);
    float best = INFINITY;
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1], mid = 0.5f * (t0 + t1);
        // f(t) = A t^2 + B t + C over the axes the segment is outside of in this stretch.
        float A = 0, B = 0, C = 0;
        for (int i = 0; i < 3; ++i) {
            const float at = p[i] + d[i] * mid;
            const float face = at > h[i] ? h[i] : at < -h[i] ? -h[i] : at;
            if (face == at) continue;
            const float o = p[i] - face;
            A += d[i] * d[i];
            B += 2 * o * d[i];
            C += o * o;
        }
        auto f = [&](float t) { return (A * t + B) * t + C; };
        float t = A > 0 ? std::clamp(-B / (2 * A), t0, t1) : (f(t0) <= f(t1) ? t0 : t1);
        best = std::min(best, std::max(0.0f, f(t)));
        if (best == 0) break;
    }
    return best;
}

bool RoundOverlap(const PlacedShape& a, const PlacedShape& b) {
    const float reach = a.radius + b.radius;
    return SegmentSegmentDistance2(CoreOf(a), CoreOf(b)) <= reach * reach;
}

// Squared distance from a point to the box [-h, h], in the box's own frame.
float PointBoxDistance2(glm::vec3 p, glm::vec3 h) {
    const glm::vec3 out = glm::max(glm::abs(p) - h, glm::vec3(0));
    return glm::dot(out, out);
}

bool BoxRoundOverlap(const PlacedShape& box, const PlacedShape& round) {
    const glm::mat3 toBox = glm::transpose(box.axes);
    const float r2 = round.radius * round.radius;
    // Most pairs in a crowd are deep in each other: the shape's centre settles them.
    if (PointBoxDistance2(toBox * (round.center - box.center), box.halfExtents) <= r2) return true;
    if (round.kind == Kind::Sphere) return false;
    const Segment s = CoreOf(round);
    return SegmentBoxDistance2(toBox * (s.p - box.center), toBox * (s.q - box.center), box.halfExtents) <= r2;
}

// Separating axes: the six face normals and the nine edge crossings.
bool BoxBoxOverlap(const PlacedShape& a, const PlacedShape& b) {
    const glm::vec3 between = b.center - a.center;
    // The spheres inside the boxes meet: so do the boxes (the usual case in a crowd).
    const auto inner = [](const PlacedShape& s) { return std::min(s.halfExtents.x, std::min(s.halfExtents.y, s.halfExtents.z)); };
    const float reach = inner(a) + inner(b);
    if (glm::dot(between, between) <= reach * reach) return true;
    auto separates = [&](glm::vec3 axis) {
        float ra = 0, rb = 0;
        for (int k = 0; k < 3; ++k) {
            ra += a.halfExtents[k] * std::fabs(glm::dot(a.axes[k], axis));
            rb += b.halfExtents[k] * std::fabs(glm::dot(b.axes[k], axis));
        }
        return std::fabs(glm::dot(between, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(a.axes[i]) || separates(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 axis = glm::cross(a.axes[i], b.axes[j]);
            if (glm::dot(axis, axis) < 1e-8f) continue;  // parallel edges: the face normals decide
            if (separates(axis)) return false;
        }
    return true;
}

} // namespace

bool ShapeOverlap::Test(const PlacedShape& a, const PlacedShape& b) {
    const bool boxA = a.kind == Kind::Box, boxB = b.kind == Kind::Box;
    if (boxA && boxB) return BoxBoxOverlap(a, b);
    if (boxA) return BoxRoundOverlap(a, b);
    if (boxB) return BoxRoundOverlap(b, a);
    return RoundOverlap(a, b);
}

} // namespace korvath

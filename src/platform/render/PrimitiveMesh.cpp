/*
 * Builds the vertex and index lists of the unit shapes in code. Build picks a shape and its number
 * of slices and rings; the shape functions append vertices through Add and join them through
 * Triangle, directly or by way of Quad. Triangle settles the winding from the normals, so the
 * shape functions need correct outward normals but may list corners in either direction. Vertices
 * are shared where the surface is smooth or flat and repeated where normals differ.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace korvath {

namespace {

using Vertex = PrimitiveMesh::Vertex;

// Adds a triangle that is front-facing from the side its normals point to,
// skipping slivers (a sphere's poles). The projection keeps the world's
// left-handed axes, so counter-clockwise on screen means cross(b-a, c-a)
// points away from the viewer: against the outward normal.
void Triangle(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c) {
    const glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    glm::vec3 face = glm::cross(pb - pa, pc - pa);
    // The length is twice the triangle's area. The limit is above zero because rounding can leave
    // a sphere's bottom pole ring with a tiny radius instead of none.
    if (glm::length(face) < 1e-7f) return;
    glm::vec3 outward = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // For the first triangle of Plane, cross gives (0, -1, 0) against normals summing to (0, 3,
    // 0): the dot product is -3 and the order stays. The cylinder's bottom cap gives a positive
    // product and is swapped.
    if (glm::dot(face, outward) > 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Returns the new vertex's index. Sixteen bits are ample here: the largest mesh, the full sphere,
// has 7 rows of 9, or 63 vertices.
uint16_t Add(PrimitiveMesh& m, glm::vec3 p, glm::vec3 n) {
    m.vertices.push_back({p, n});
    return uint16_t(m.vertices.size() - 1);
}

// Corners must follow the outline, in either direction, as the quad is split along a to c. Where
// two corners meet at a pole, one half is dropped and the other remains.
void Quad(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Triangle(m, a, b, c);
    Triangle(m, a, c, d);
}

// Four vertices per face, 24 in all: a corner shared between faces could carry just one normal,
// and the edges would shade as if rounded.
PrimitiveMesh Box() {
    PrimitiveMesh m;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0);
            n[axis] = side;
            glm::vec3 u(0), v(0);
            // The two other axes span the face, wrapping round: for axis 2 (z), u is x and v is y.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            glm::vec3 c = n * 0.5f;
            uint16_t a = Add(m, c - 0.5f * u - 0.5f * v, n);
            uint16_t b = Add(m, c + 0.5f * u - 0.5f * v, n);
            uint16_t d = Add(m, c + 0.5f * u + 0.5f * v, n);
            uint16_t e = Add(m, c - 0.5f * u + 0.5f * v, n);
            Quad(m, a, b, d, e);
        }
    return m;
}

PrimitiveMesh Plane() {
    PrimitiveMesh m;
    glm::vec3 up(0, 1, 0);
    uint16_t a = Add(m, {-0.5f, 0, -0.5f}, up);
    uint16_t b = Add(m, {0.5f, 0, -0.5f}, up);
    uint16_t c = Add(m, {0.5f, 0, 0.5f}, up);
    uint16_t d = Add(m, {-0.5f, 0, 0.5f}, up);
    Quad(m, a, b, c, d);
    return m;
}

// A flat circle of radius 0.5 facing up: ground markers and spell areas, round
// even at several metres across.
PrimitiveMesh Disc(int slices) {
    PrimitiveMesh m;
    const glm::vec3 up(0, 1, 0);
    const uint16_t centre = Add(m, {0, 0, 0}, up);
    for (int s = 0; s < slices; ++s) {
        const float t = glm::two_pi<float>() * float(s) / float(slices);
        Add(m, {0.5f * std::cos(t), 0, 0.5f * std::sin(t)}, up);
    }
    // The modulo closes the circle: with 16 slices the last triangle joins rim vertices 16 and 1
    // around centre 0.
    for (int s = 0; s < slices; ++s) Triangle(m, centre, uint16_t(centre + 1 + s), uint16_t(centre + 1 + (s + 1) % slices));
    return m;
}

// A sphere of radius 0.5 whose upper half is raised and lower half lowered
// by `stretch`: 0 gives the sphere, 0.5 the capsule (two units tall).
PrimitiveMesh RoundShape(int slices, int ringsPerHalf, float stretch) {
    PrimitiveMesh m;
    // An even number of rings puts one exactly on the equator, where the capsule is split.
    const int rings = ringsPerHalf * 2;
    std::vector<std::vector<uint16_t>> grid;
    for (int r = 0; r <= rings; ++r) {
        // With a stretch the equator is doubled: one ring for each half.
        for (int copy = 0; copy < ((stretch > 0 && r == ringsPerHalf) ? 2 : 1); ++copy) {
            float phi = glm::pi<float>() * float(r) / float(rings);  // 0 at the top
            float y = 0.5f * std::cos(phi);
            float ring = 0.5f * std::sin(phi);
            // At the equator y is 0, so a stretch of 0.5 puts the first copy at 0.5 and the second
            // at -0.5; the quads between them form the capsule's straight wall. The poles land at
            // 1 and -1.
            float lift = (r < ringsPerHalf || (r == ringsPerHalf && copy == 0)) ? stretch : -stretch;
            std::vector<uint16_t> row;
            // One vertex more than there are slices: the last repeats the first position, so the
            // quads below can use s + 1 without wrapping.
            for (int s = 0; s <= slices; ++s) {
                float theta = glm::two_pi<float>() * float(s) / float(slices);
                glm::vec3 n(std::cos(theta) * std::sin(phi), std::cos(phi), std::sin(theta) * std::sin(phi));
                row.push_back(Add(m, {ring * std::cos(theta), y + lift, ring * std::sin(theta)}, n));
            }
            grid.push_back(std::move(row));
        }
    }
    for (size_t r = 0; r + 1 < grid.size(); ++r)
        for (int s = 0; s < slices; ++s)
            Quad(m, grid[r][size_t(s)], grid[r][size_t(s) + 1], grid[r + 1][size_t(s) + 1], grid[r + 1][size_t(s)]);
    return m;
}

// Radius 0.5 and two units tall, like the capsule; code that measures the unit shapes relies on
// this height.
PrimitiveMesh Cylinder(int slices) {
    PrimitiveMesh m;
    auto around = [&](int s) {
        float t = glm::two_pi<float>() * float(s) / float(slices);
        return glm::vec3(std::cos(t), 0, std::sin(t));
    };
    const uint16_t side = uint16_t(m.vertices.size());
    for (int s = 0; s <= slices; ++s) {
        glm::vec3 n = around(s);
        Add(m, n * 0.5f + glm::vec3(0, -1, 0), n);
        Add(m, n * 0.5f + glm::vec3(0, 1, 0), n);
    }
    for (int s = 0; s < slices; ++s) {
        // Bottom and top vertices alternate, two per column: slice 1 starts at 2 and joins 2, 4, 5
        // and 3, which follows the outline as Quad needs.
        uint16_t a = uint16_t(side + 2 * s);
        Quad(m, a, uint16_t(a + 2), uint16_t(a + 3), uint16_t(a + 1));
    }
    for (float y : {-1.0f, 1.0f}) {
        glm::vec3 n(0, y, 0);
        // The caps get their own rim vertices, because the wall's normals point sideways and these
        // point up or down.
        const uint16_t centre = Add(m, {0, y, 0}, n);
        for (int s = 0; s < slices; ++s) Add(m, around(s) * 0.5f + glm::vec3(0, y, 0), n);
        for (int s = 0; s < slices; ++s)
            Triangle(m, centre, uint16_t(centre + 1 + s), uint16_t(centre + 1 + (s + 1) % slices));
    }
    return m;
}

} // namespace

// Both details keep the same unit size, so one instance transform fits either mesh.
PrimitiveMesh PrimitiveMesh::Build(Primitive primitive, Detail detail) {
    const bool full = detail == Detail::Full;
    switch (primitive) {
        case Primitive::Box: return Box();
        case Primitive::Sphere: return full ? RoundShape(8, 3, 0) : RoundShape(6, 2, 0);
        case Primitive::Capsule: return full ? RoundShape(8, 2, 0.5f) : RoundShape(6, 1, 0.5f);
        case Primitive::Cylinder: return Cylinder(full ? 8 : 6);
        case Primitive::Plane: return Plane();
        case Primitive::Disc: return Disc(full ? 40 : 16);
        case Primitive::Count: break;
    }
    // Count is no shape; it gets a box, so the caller still receives a drawable mesh.
    return Box();
}

} // namespace korvath

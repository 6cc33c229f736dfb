// The primitive meshes: the unit sizes the part models are scaled from,
// outward unit normals, and faces wound so that back-face culling keeps the
// outside (counter-clockwise on screen; in the game's left-handed axes that
// is cross(b - a, c - a) pointing inwards).

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/PrimitiveMesh.h"

namespace korvath {
namespace {

TEST(PrimitiveMeshTest, EveryShapeHasItsUnitSizeOutwardNormalsAndOutsideFacingWinding) {
    struct Case {
        Primitive primitive;
        glm::vec3 extent;   // half size along x, y, z
    };
    const Case cases[] = {
        {Primitive::Box, {0.5f, 0.5f, 0.5f}},     {Primitive::Sphere, {0.5f, 0.5f, 0.5f}},
        {Primitive::Capsule, {0.5f, 1.0f, 0.5f}}, {Primitive::Cylinder, {0.5f, 1.0f, 0.5f}},
        {Primitive::Plane, {0.5f, 0.0f, 0.5f}},   {Primitive::Disc, {0.5f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases)
        for (auto detail : {PrimitiveMesh::Detail::Full, PrimitiveMesh::Detail::Low}) {
            const PrimitiveMesh mesh = PrimitiveMesh::Build(c.primitive, detail);
            const std::string what = "primitive " + std::to_string(int(c.primitive)) +
                                     (detail == PrimitiveMesh::Detail::Low ? " low" : " full");
            ASSERT_FALSE(mesh.indices.empty()) << what;
            ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (const PrimitiveMesh::Vertex& v : mesh.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << what;
                if (c.primitive == Primitive::Plane || c.primitive == Primitive::Disc) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0)) << what;
                // Convex shapes around the origin: a normal points away from it.
                else EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << what;
            }
            // Round shapes are polygons around y: they reach their radius at the corners only.
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(hi[axis], c.extent[axis] + 1e-4f) << what << " axis " << axis;
                EXPECT_GE(hi[axis], c.extent[axis] * 0.85f) << what << " axis " << axis;
                EXPECT_NEAR(lo[axis], -hi[axis], 1e-4f) << what << " axis " << axis;
            }
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                ASSERT_LT(*std::max_element(&mesh.indices[i], &mesh.indices[i] + 3), mesh.vertices.size()) << what;
                const auto& a = mesh.vertices[mesh.indices[i]];
                const auto& b = mesh.vertices[mesh.indices[i + 1]];
                const auto& d = mesh.vertices[mesh.indices[i + 2]];
                glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
                EXPECT_LT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << what << " triangle " << i / 3;
            }
        }
}

} // namespace
} // namespace korvath

/*
 * Stores a local-space triangle mesh and appends it to shared lists in world space; SetPlane goes
 * through SetMesh, whose version bump makes the physics world rebuild.
 */
#include "platform/physics/MeshCollider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(MeshCollider);

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    MarkShapeChanged();
}

void MeshCollider::SetPlane(float width, float depth) {
    float x = width * 0.5f, z = depth * 0.5f;
    // With width 10 and depth 4, (b - a) x (c - a) of the first face is (0, 40, 0): up.
    SetMesh({{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, {0, 1, 2, 0, 2, 3});
}

void MeshCollider::AppendTriangles(std::vector<glm::vec3>& out, std::vector<int>& indices) const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    // The list may already hold other shapes, so indices shift by its old size.
    const int base = int(out.size());
    for (glm::vec3 v : vertices) out.push_back(glm::vec3(toWorld * glm::vec4(v, 1)));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        int n = int(vertices.size());
        // A bad index drops only its face here; BuildShape rejects the whole mesh.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

} // namespace korvath

#include "platform/physics/Collider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace korvath {

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* p = PhysicsWorld::TryCurrent()) p->Remove(*this);
}

glm::mat4 Collider::ShapeToWorld() const {
    // Position and rotation of the object, the centre offset scaled: the shapes carry scale themselves.
    const Transform& t = transform();
    glm::mat4 m = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::translate(m, center * t.lossyScale());
}

void Collider::AppendBox(const glm::mat4& toWorld, glm::vec3 h, std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) {
    const int base = int(vertices.size());
    for (int i = 0; i < 8; ++i) {
        glm::vec3 p((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(glm::vec3(toWorld * glm::vec4(p, 1)));
    }
    // Each face as two triangles, wound so that (b - a) x (c - a) points out of the box.
    static const int faces[6][4] = {
        {2, 6, 7, 3},  // +y: 2(-x+y-z) 6(-x+y+z) 7(+x+y+z) 3(+x+y-z)
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (auto& f : faces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
        indices.insert(indices.end(), {base + f[0], base + f[2], base + f[3]});
    }
}

} // namespace korvath

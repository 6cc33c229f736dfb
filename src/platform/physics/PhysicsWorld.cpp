// PhysicsWorld on the Bullet library.
//
// Sections: records and helpers; filters (broadphase and near callback);
// registration; shape and body building; the fixed step (sync, simulate,
// write back); trigger contacts; queries and settings.
//
// Every collider owns one Bullet object of its own, whatever its role:
//   static  - a solid collider with no rigid body; dynamic bodies collide with it;
//   proxy   - a solid collider of a rigid body, standing in for it in trigger
//             tests and raycasts (the body itself simulates with a compound of
//             its solid colliders and meets only other simulated objects); a
//             kinematic body's proxies push dynamic bodies;
//   trigger - a trigger collider; kept out of Bullet's world.
// Trigger contacts are ours: each step TriggerBroadphase pairs the bounding boxes
// of all colliders, and ShapeOverlap tests boxes, spheres and capsules exactly
// (only a pair with a mesh asks Bullet for contact points). So a contact always
// names the exact colliders involved, a crowd that moves every step costs no
// pair bookkeeping in Bullet, and raycasts test triggers one by one.

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/HookGuard.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerBroadphase.h"

namespace korvath {

// ---------------------------------------------------------------- records and helpers

namespace {

enum Role : int { kNone = 0, kStatic = 1, kProxy = 2, kTrigger = 3, kBody = 4 };
enum ShapeKind : int { kBox, kSphere, kCapsule, kMesh };

constexpr int kGroupSim = 1 << 6;
constexpr int kGroupProxy = 1 << 8;

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

struct ShapeKey {
    int kind = -1;
    glm::vec3 size{0};
    float radius = 0, height = 0;
    int direction = 0;
    glm::vec3 scale{0};
    int version = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct BodyRec;

struct ColliderRec {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    uint64_t seq = 0;
    int kind = kBox;
    int role = kNone;
    BodyRec* body = nullptr;
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool dirty = true;           // role, body or shape to be rebuilt
    btTransform world = btTransform::getIdentity();
    bool warnedBadMesh = false;
    // The transform and its ancestors when the body was looked up: another chain means reparenting.
    std::vector<const Transform*> chain;
    // What `world` was made from: a collider that has not moved is left alone.
    bool placed = false;
    glm::vec3 placedPosition{0}, placedCenter{0}, placedScale{0};
    glm::quat placedRotation{1, 0, 0, 0};
    int layer = -1;      // the object's layer at the last sync
    bool awake = false;  // moved since the last step: Bullet refreshes its bounds and tests its pairs
    bool stale = false;  // a proxy that moved while nothing needed its bounds in Bullet (see Wake)
    // As placed at the last sync: the bounding box, and for boxes, spheres and capsules the shape.
    glm::vec3 boundsMin{0}, boundsMax{0};
    bool primitive = false;
    PlacedShape placedShape;
};

// Bullet reads a kinematic body's place from its motion state.
struct MotionState : btMotionState {
    btTransform transform = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = transform; }
    void setWorldTransform(const btTransform& t) override { transform = t; }
};

struct BodyRec {
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    uint64_t seq = 0;
    MotionState motion;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRec*> solids;
    bool compoundDirty = true;
    bool inWorld = false;     // only dynamic bodies simulate; a kinematic one is its colliders' proxies
    bool applied = false;     // settings given to the Bullet body since its last rebuild
    bool kinematic = true;
    bool hasSolids = false;
    float mass = 0;
    bool useGravity = true, freezeRotation = false;
    float drag = -1, angularDrag = -1;
    glm::vec3 lastPosition{0};
    glm::quat lastRotation{1, 0, 0, 0};
    bool written = false;  // lastPosition/lastRotation hold what the step wrote
};

struct PairKey {
    uint64_t a, b;
    auto operator<=>(const PairKey&) const = default;
};

struct Contact {
    PairKey key;
    ColliderRec* a;
    ColliderRec* b;
};

enum class Phase { Enter, Stay, Exit };

struct TriggerEvent {
    Phase phase;
    Ref<Collider> a, b;
};

int RoleOf(const btCollisionObject* o) { return o->getUserIndex(); }
ColliderRec* ColliderOf(const btCollisionObject* o) {
    int r = RoleOf(o);
    return (r == kStatic || r == kProxy || r == kTrigger) ? static_cast<ColliderRec*>(o->getUserPointer()) : nullptr;
}
BodyRec* BodyOf(const btCollisionObject* o) {
    return RoleOf(o) == kBody ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr;
}

glm::vec3 Abs(glm::vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Whether the ray from `origin` along the unit `dir` reaches the box within `reach` (slab test).
bool RayMeetsBox(glm::vec3 origin, glm::vec3 dir, float reach, glm::vec3 lo, glm::vec3 hi) {
    float t0 = 0, t1 = reach;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - origin[i]) / dir[i], b = (hi[i] - origin[i]) / dir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}
float MaxOf(glm::vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    } filter;

    std::vector<std::unique_ptr<ColliderRec>> colliders;  // registration order, so ascending seq
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::unordered_map<const Collider*, ColliderRec*> colliderIndex;  // lookups only, never iterated
    std::unordered_map<const GameObject*, BodyRec*> bodyByObject;
    uint64_t nextSeq = 1;

    uint32_t ignoreLayers[32] = {};
    TriggerTest triggerTest = TriggerTest::Exact;
    std::vector<Contact> contacts;  // touching after the last step, sorted by key
    // This step's contacts and events: members, so that a warm step allocates nothing.
    std::vector<Contact> touching;
    TriggerBroadphase triggerBroadphase;
    std::vector<ColliderRec*> candidates;
    std::vector<std::pair<int, int>> candidatePairs;
    uint64_t syncedFrame = ~uint64_t(0);
    bool registryChanged = true;
    int simulated = 0;  // dynamic bodies in Bullet's world
    bool wakeAll = false;  // the layer matrix changed: Bullet tests every pair again

    Impl() {
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Colliders rest asleep between the steps that move them, so Bullet refreshes only the bounds
        // and pairs of those that moved (see Wake); dynamic bodies keep their own activation.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (auto& c : colliders) DropObject(*c);
        for (auto& b : bodies) RemoveBodyFromWorld(*b);
    }

    static inline thread_local Impl* stepping = nullptr;
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    bool LayersCollide(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return true;
        return !(ignoreLayers[a] & (1u << b));
    }

    // Registration helpers.
    BodyRec* ResolveBody(const Collider& c) const {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            auto it = bodyByObject.find(&t->gameObject());
            if (it != bodyByObject.end()) return it->second;
        }
        return nullptr;
    }
    void DropObject(ColliderRec& r) {
        if (r.object && r.inWorld) world.removeCollisionObject(r.object.get());
        r.inWorld = false;
        r.awake = false;
        r.stale = false;
        r.primitive = false;
        r.object.reset();
    }
    void RemoveBodyFromWorld(BodyRec& b) {
        if (b.body && b.inWorld) {
            world.removeRigidBody(b.body.get());
            --simulated;
        }
        b.inWorld = false;
    }
    void LeaveBody(ColliderRec& r) {
        if (!r.body) return;
        auto& s = r.body->solids;
        s.erase(std::remove(s.begin(), s.end(), &r), s.end());
        r.body->compoundDirty = true;
        r.body = nullptr;
    }
    void ForgetContacts(uint64_t seq) {
        std::erase_if(contacts, [&](const Contact& c) { return c.key.a == seq || c.key.b == seq; });
    }
    // Notes the transform's chain of ancestors; true when it is not the one noted before.
    static bool ChainChanged(ColliderRec& r) {
        const Transform* t = &r.collider->transform();
        size_t i = 0;
        for (; t && i < r.chain.size() && r.chain[i] == t; t = t->parent()) ++i;
        if (!t && i == r.chain.size()) return false;
        r.chain.clear();
        for (t = &r.collider->transform(); t; t = t->parent()) r.chain.push_back(t);
        return true;
    }
    static bool WantsStay(const ColliderRec& r);
    // Bullet refreshes the bounds of the colliders woken before a step. A proxy's bounds matter to
    // Bullet only for dynamic bodies and raycasts, so while no body is dynamic a moving crowd's
    // proxies are only marked, and woken by the first step or raycast that needs them.
    void Wake(ColliderRec& r) {
        if (!r.object || !r.inWorld) return;
        if (r.role == kProxy && simulated == 0) {
            if (!r.awake) r.object->forceActivationState(ISLAND_SLEEPING);  // a new object starts awake
            r.stale = true;
            return;
        }
        r.object->forceActivationState(ACTIVE_TAG);
        r.awake = true;
        r.stale = false;
    }
    // True when some proxy was woken.
    bool WakeStaleProxies() {
        bool any = false;
        for (auto& c : colliders)
            if (c->stale && c->object && c->inWorld) {
                c->object->forceActivationState(ACTIVE_TAG);
                c->awake = true;
                c->stale = false;
                any = true;
            }
        return any;
    }

    // Building.
    ShapeKey KeyOf(const ColliderRec& r, glm::vec3 scale) const;
    bool BuildShape(ColliderRec& r);
    void Rebuild(ColliderRec& r);
    void SyncCollider(ColliderRec& r, glm::vec3 scale);
    static void PlaceShape(ColliderRec& r);
    void SyncBody(BodyRec& b);
    void RebuildCompound(BodyRec& b);
    void ApplyBodySettings(BodyRec& b);
    void SyncAll();
    void Step(float dt);
    void CollectContacts(std::vector<Contact>& out);
    bool LibraryOverlap(const ColliderRec& a, const ColliderRec& b);
    void Dispatch();

    std::vector<TriggerEvent> events;
};

// ---------------------------------------------------------------- filters

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
    ColliderRec* ca = ColliderOf(oa);
    ColliderRec* cb = ColliderOf(ob);
    if (ca && cb) return false;  // colliders meet each other only in trigger contacts, which are not Bullet's
    // Simulated pairs: two objects that do not move by physics never need a contact.
    BodyRec* ba = BodyOf(oa);
    BodyRec* bb = BodyOf(ob);
    if ((ca && ca->body && ca->body == bb) || (cb && cb->body && cb->body == ba)) return false;
    bool dynA = ba && !ba->kinematic, dynB = bb && !bb->kinematic;
    return dynA || dynB;
}

void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    Impl* impl = stepping;
    auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    bool run = true;
    if (impl) {
        auto layerOf = [](const btCollisionObject* o) {
            if (ColliderRec* c = ColliderOf(o)) return c->layer;
            if (BodyRec* b = BodyOf(o)) return b->rb->gameObject().layer();
            return 0;
        };
        BodyRec* ba = BodyOf(oa);
        BodyRec* bb = BodyOf(ob);
        bool dyn = (ba && !ba->kinematic) || (bb && !bb->kinematic);
        run = dyn && impl->LayersCollide(layerOf(oa), layerOf(ob));
    }
    if (run) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    } else if (pair.m_algorithm) {
        // A pair that stopped counting must not leave old contact points to the solver.
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
}

// ---------------------------------------------------------------- registration

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() { return World::Current().Service<PhysicsWorld>(); }
PhysicsWorld* PhysicsWorld::TryCurrent() {
    World* w = World::TryCurrent();
    return w ? w->FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    Impl& m = *impl_;
    if (m.colliderIndex.count(&collider)) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &collider;
    rec->ref = &collider;
    rec->seq = m.nextSeq++;
    if (dynamic_cast<SphereCollider*>(&collider)) rec->kind = kSphere;
    else if (dynamic_cast<CapsuleCollider*>(&collider)) rec->kind = kCapsule;
    else if (dynamic_cast<MeshCollider*>(&collider)) rec->kind = kMesh;
    else rec->kind = kBox;
    m.colliderIndex[&collider] = rec.get();
    m.colliders.push_back(std::move(rec));
    collider.inPhysics_ = true;
    m.registryChanged = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    Impl& m = *impl_;
    auto it = m.colliderIndex.find(&collider);
    if (it == m.colliderIndex.end()) return;
    ColliderRec* r = it->second;
    m.colliderIndex.erase(it);
    collider.inPhysics_ = false;
    m.LeaveBody(*r);
    m.DropObject(*r);
    m.ForgetContacts(r->seq);  // no Exit for a collider that goes away
    std::erase_if(m.colliders, [&](const std::unique_ptr<ColliderRec>& p) { return p.get() == r; });
    m.registryChanged = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
    Impl& m = *impl_;
    if (m.bodyByObject.count(&body.gameObject())) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = &body;
    rec->ref = &body;
    rec->seq = m.nextSeq++;
    rec->kinematic = body.isKinematic;
    m.bodyByObject[&body.gameObject()] = rec.get();
    m.bodies.push_back(std::move(rec));
    // Colliders under it now move with it.
    for (auto& c : m.colliders) c->dirty = true;
    m.registryChanged = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    Impl& m = *impl_;
    auto it = m.bodyByObject.find(&body.gameObject());
    if (it == m.bodyByObject.end() || it->second->rb != &body) return;
    BodyRec* b = it->second;
    m.bodyByObject.erase(it);
    for (auto& c : m.colliders)
        if (c->body == b) {
            m.LeaveBody(*c);
            m.DropObject(*c);
            c->dirty = true;
        }
    m.RemoveBodyFromWorld(*b);
    std::erase_if(m.bodies, [&](const std::unique_ptr<BodyRec>& p) { return p.get() == b; });
    m.registryChanged = true;
}

// ---------------------------------------------------------------- shape and body building

ShapeKey PhysicsWorld::Impl::KeyOf(const ColliderRec& r, glm::vec3 scale) const {
    ShapeKey k;
    k.kind = r.kind;
    k.scale = scale;
    k.version = r.collider->shapeVersion();
    switch (r.kind) {
    case kBox: k.size = static_cast<const BoxCollider*>(r.collider)->size; break;
    case kSphere: k.radius = static_cast<const SphereCollider*>(r.collider)->radius; break;
    case kCapsule: {
        auto* c = static_cast<const CapsuleCollider*>(r.collider);
        k.radius = c->radius;
        k.height = c->height;
        k.direction = c->direction;
        break;
    }
    default: break;
    }
    return k;
}

bool PhysicsWorld::Impl::BuildShape(ColliderRec& r) {
    const glm::vec3 s = Abs(r.key.scale);
    constexpr float kTiny = 1e-4f;
    r.shape.reset();
    r.meshArray.reset();
    switch (r.kind) {
    case kBox: {
        glm::vec3 half = glm::max(Abs(r.key.size) * s * 0.5f, glm::vec3(kTiny));
        r.shape = std::make_unique<btBoxShape>(ToBt(half));
        break;
    }
    case kSphere: r.shape = std::make_unique<btSphereShape>(std::max(kTiny, std::fabs(r.key.radius) * MaxOf(s))); break;
    case kCapsule: {
        int axis = std::clamp(r.key.direction, 0, 2);
        float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float radius = std::max(kTiny, std::fabs(r.key.radius) * across);
        float length = std::max(0.0f, std::fabs(r.key.height) * s[axis] - 2 * radius);
        if (axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(radius, length);
        else if (axis == 1) r.shape = std::make_unique<btCapsuleShape>(radius, length);
        else r.shape = std::make_unique<btCapsuleShapeZ>(radius, length);
        break;
    }
    case kMesh: {
        auto* mesh = static_cast<const MeshCollider*>(r.collider);
        const auto& v = mesh->vertices;
        const auto& t = mesh->triangles;
        bool valid = !t.empty() && t.size() % 3 == 0 &&
                     std::all_of(t.begin(), t.end(), [&](int i) { return i >= 0 && size_t(i) < v.size(); });
        if (!valid) {
            if (!r.warnedBadMesh)
                Log::Warning("MeshCollider on ", mesh->name(), ": ", t.size(), " triangle indices over ", v.size(),
                             " vertices do not make a mesh; it has no shape");
            r.warnedBadMesh = true;
            return false;
        }
        r.meshVertices.clear();
        for (glm::vec3 p : v) {
            glm::vec3 q = p * r.key.scale;
            r.meshVertices.insert(r.meshVertices.end(), {q.x, q.y, q.z});
        }
        r.meshIndices = t;
        btIndexedMesh part;
        part.m_numTriangles = int(t.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(r.meshIndices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = int(v.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(r.meshVertices.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        r.meshArray = std::make_unique<btTriangleIndexVertexArray>();
        r.meshArray->addIndexedMesh(part, PHY_INTEGER);
        r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
        break;
    }
    }
    return true;
}

// Gives the collider the role its place in the hierarchy asks for, with a fresh object.
void PhysicsWorld::Impl::Rebuild(ColliderRec& r) {
    r.dirty = false;
    r.placed = false;
    DropObject(r);
    BodyRec* body = ResolveBody(*r.collider);
    if (body != r.body) {
        LeaveBody(r);
        r.body = body;
        if (body && !r.collider->isTrigger) {
            body->solids.push_back(&r);
            body->compoundDirty = true;
        }
    } else if (body) {
        auto& s = body->solids;
        bool listed = std::find(s.begin(), s.end(), &r) != s.end();
        if (listed == r.collider->isTrigger) {
            if (listed) s.erase(std::remove(s.begin(), s.end(), &r), s.end());
            else s.push_back(&r);
            std::sort(s.begin(), s.end(), [](auto* x, auto* y) { return x->seq < y->seq; });
        }
        body->compoundDirty = true;  // a solid's shape may have changed
    }
    r.role = r.collider->isTrigger ? kTrigger : r.body ? kProxy : kStatic;
    r.key = KeyOf(r, r.collider->transform().lossyScale());
    if (!BuildShape(r)) return;
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    r.object->setUserIndex(r.role);
    r.object->setUserPointer(&r);
    // A kinematic body's solids push dynamic bodies themselves; a dynamic body's only stand in.
    const bool pusher = r.role == kProxy && r.body->rb->isKinematic;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.role == kTrigger || (r.role == kProxy && !pusher)) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    SyncCollider(r, r.key.scale);
    if (r.role == kTrigger) return;
    // Stand-ins meet nothing in Bullet: they are there for raycasts.
    const int group = r.role == kStatic ? kGroupSim : kGroupProxy;
    const int mask = r.role == kStatic || pusher ? kGroupSim : 0;
    world.addCollisionObject(r.object.get(), group, mask);
    r.inWorld = true;
    Wake(r);
}

void PhysicsWorld::Impl::SyncCollider(ColliderRec& r, glm::vec3 scale) {
    const Transform& t = r.collider->transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    const glm::vec3 center = r.collider->center;
    if (r.placed && p == r.placedPosition && q == r.placedRotation && center == r.placedCenter && scale == r.placedScale)
        return;
    r.placed = true;
    r.placedPosition = p;
    r.placedRotation = q;
    r.placedCenter = center;
    r.placedScale = scale;
    r.world.setRotation(ToBt(q));
    r.world.setOrigin(ToBt(p) + r.world.getBasis() * ToBt(center * scale));
    if (!r.object) return;
    r.object->setWorldTransform(r.world);
    PlaceShape(r);
    Wake(r);
}

void PhysicsWorld::Impl::PlaceShape(ColliderRec& r) {
    if (!r.shape) return;
    btVector3 lo, hi;
    r.shape->getAabb(r.world, lo, hi);
    r.boundsMin = ToGlm(lo);
    r.boundsMax = ToGlm(hi);
    r.primitive = r.kind != kMesh;
    if (!r.primitive) return;
    PlacedShape& s = r.placedShape;
    s.center = ToGlm(r.world.getOrigin());
    const btMatrix3x3& basis = r.world.getBasis();
    for (int i = 0; i < 3; ++i) s.axes[i] = ToGlm(basis.getColumn(i));  // a rotation: unit columns
    switch (r.kind) {
    case kBox:
        s.kind = PlacedShape::Kind::Box;
        s.halfExtents = ToGlm(static_cast<btBoxShape*>(r.shape.get())->getHalfExtentsWithMargin());
        break;
    case kSphere:
        s.kind = PlacedShape::Kind::Sphere;
        s.radius = static_cast<btSphereShape*>(r.shape.get())->getRadius();
        break;
    default: {
        auto* capsule = static_cast<btCapsuleShape*>(r.shape.get());
        s.kind = PlacedShape::Kind::Capsule;
        s.radius = capsule->getRadius();
        s.halfHeight = capsule->getHalfHeight();
        s.axis = capsule->getUpAxis();
        break;
    }
    }
}

void PhysicsWorld::Impl::RebuildCompound(BodyRec& b) {
    b.compoundDirty = false;
    RemoveBodyFromWorld(b);
    btTransform inv = b.motion.transform.inverse();
    b.compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
    for (ColliderRec* c : b.solids)
        if (c->shape) b.compound->addChildShape(inv * c->world, c->shape.get());
    b.hasSolids = b.compound->getNumChildShapes() > 0;
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
    btCollisionShape* shape = b.hasSolids ? static_cast<btCollisionShape*>(b.compound.get()) : b.placeholder.get();
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0, &b.motion, shape);
        info.m_friction = 0.6f;
        info.m_restitution = 0.0f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(kBody);
        b.body->setUserPointer(&b);
    } else {
        b.body->setCollisionShape(shape);
    }
    b.applied = false;  // mass properties depend on the shape: recompute
    ApplyBodySettings(b);
}

// Mass, kinematic flag, gravity and damping; (re)enters the world when the role changes.
void PhysicsWorld::Impl::ApplyBodySettings(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    bool kinematic = rb.isKinematic;
    float mass = std::max(1e-4f, rb.mass);
    bool reenter = !b.applied || kinematic != b.kinematic || (!kinematic && mass != b.mass);
    if (!reenter && rb.useGravity == b.useGravity && rb.freezeRotation == b.freezeRotation && rb.drag == b.drag &&
        rb.angularDrag == b.angularDrag)
        return;
    btRigidBody& body = *b.body;
    if (reenter) {
        RemoveBodyFromWorld(b);
        if (kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(DISABLE_DEACTIVATION);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            // Inertia of the shape's bounding box: fine for units and projectiles, and safe for meshes.
            btVector3 lo, hi;
            body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 d = (hi - lo).absolute();
            btVector3 inertia(mass / 12 * (d.y() * d.y() + d.z() * d.z()), mass / 12 * (d.x() * d.x() + d.z() * d.z()),
                              mass / 12 * (d.x() * d.x() + d.y() * d.y()));
            body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                                btCollisionObject::CF_STATIC_OBJECT));
            body.setMassProps(mass, inertia);
            body.updateInertiaTensor();
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
            if (b.kinematic) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            }
        }
        body.setWorldTransform(b.motion.transform);
        body.setInterpolationWorldTransform(b.motion.transform);
        if (b.applied && kinematic != b.kinematic)
            for (auto& c : colliders)
                if (c->body == &b) c->dirty = true;  // proxies change between pushing and standing in
        b.kinematic = kinematic;
        b.mass = mass;
        b.applied = true;
        // A kinematic body needs no simulation: its solid colliders' proxies push dynamic bodies
        // and keep it out of the broadphase work of a crowd of walking units.
        if (!kinematic) {
            world.addRigidBody(&body, kGroupSim, b.hasSolids ? (kGroupSim | kGroupProxy) : 0);
            b.inWorld = true;
            ++simulated;
        }
    }
    b.useGravity = rb.useGravity;
    b.freezeRotation = rb.freezeRotation;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    body.setFlags(rb.useGravity ? (body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (body.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    body.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    body.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
}

// ---------------------------------------------------------------- the fixed step

void PhysicsWorld::Impl::SyncBody(BodyRec& b) {
    const Transform& t = b.rb->transform();
    glm::vec3 p = t.position();
    glm::quat q = t.rotation();
    // A dynamic body owns its transform, unless game code moved it since the last step (a teleport).
    bool moved = !b.written || glm::any(glm::greaterThan(glm::abs(p - b.lastPosition), glm::vec3(1e-5f))) ||
                 std::fabs(glm::dot(q, b.lastRotation)) < 1 - 1e-6f;
    if (b.kinematic || moved) b.motion.transform = btTransform(ToBt(q), ToBt(p));
    // A kinematic body's compound is not simulated and not kept up to date: turning dynamic rebuilds it.
    if (b.rb->isKinematic != b.kinematic) b.compoundDirty = true;
    if (b.compoundDirty) RebuildCompound(b);
    else ApplyBodySettings(b);
    if (b.body && !b.kinematic && moved) {
        b.body->setWorldTransform(b.motion.transform);
        b.body->setInterpolationWorldTransform(b.motion.transform);
        b.body->activate(true);
    }
    // Solids that move inside the body (an animated child) keep their place in the compound.
    if (b.hasSolids && !b.kinematic) {
        btTransform inv = b.motion.transform.inverse();
        for (int i = 0; i < int(b.solids.size()) && i < b.compound->getNumChildShapes(); ++i) {
            btTransform local = inv * b.solids[i]->world;
            const btTransform& old = b.compound->getChildTransform(i);
            if (!(local.getOrigin() - old.getOrigin()).fuzzyZero() || !(local.getBasis() == old.getBasis()))
                b.compound->updateChildTransform(i, local, false);
        }
    }
}

void PhysicsWorld::Impl::SyncAll() {
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderRec& r = *colliders[i];
        // The body changes only with the hierarchy (bodies coming and going mark every collider dirty).
        const bool reparented = ChainChanged(r);
        BodyRec* body = r.dirty || reparented ? ResolveBody(*r.collider) : r.body;
        int role = r.collider->isTrigger ? kTrigger : body ? kProxy : kStatic;
        glm::vec3 scale = r.collider->transform().lossyScale();
        if (r.dirty || body != r.body || role != r.role || !(KeyOf(r, scale) == r.key)) Rebuild(r);
        else SyncCollider(r, scale);
        // A pair may count now without either collider moving.
        const int layer = r.collider->gameObject().layer();
        if (wakeAll || layer != r.layer) Wake(r);
        r.layer = layer;
    }
    wakeAll = false;
    for (auto& b : bodies) SyncBody(*b);
    syncedFrame = Time::frameCount();
    registryChanged = false;
}

void PhysicsWorld::Impl::Step(float dt) {
    SyncAll();
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        Rigidbody& rb = *b.rb;
        if (b.kinematic) {
            rb.pendingForce_ = rb.pendingImpulse_ = glm::vec3(0);
            rb.velocitySet_ = rb.angularVelocitySet_ = false;
            continue;
        }
        btRigidBody& body = *b.body;
        if (rb.velocitySet_) body.setLinearVelocity(ToBt(rb.velocity_));
        if (rb.angularVelocitySet_) body.setAngularVelocity(ToBt(rb.angularVelocity_));
        bool push = rb.pendingForce_ != glm::vec3(0) || rb.pendingImpulse_ != glm::vec3(0);
        if (push || rb.velocitySet_ || rb.angularVelocitySet_) body.activate(true);
        if (rb.pendingImpulse_ != glm::vec3(0)) body.applyCentralImpulse(ToBt(rb.pendingImpulse_));
        if (rb.pendingForce_ != glm::vec3(0)) body.applyCentralForce(ToBt(rb.pendingForce_));
        rb.pendingForce_ = rb.pendingImpulse_ = glm::vec3(0);
        rb.velocitySet_ = rb.angularVelocitySet_ = false;
    }

    if (simulated > 0) WakeStaleProxies();
    stepping = this;
    world.stepSimulation(dt, 0, dt);
    stepping = nullptr;
    for (auto& c : colliders)
        if (c->awake && c->object) {
            c->object->forceActivationState(ISLAND_SLEEPING);
            c->awake = false;
        }

    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (b.kinematic || !b.body) continue;
        const btTransform& t = b.body->getWorldTransform();
        b.motion.transform = t;
        b.lastPosition = ToGlm(t.getOrigin());
        b.lastRotation = glm::normalize(ToGlm(t.getRotation()));
        b.rb->transform().SetPositionAndRotation(b.lastPosition, b.lastRotation);
        // Read back, so that a parent's scale or rounding does not look like a teleport next step.
        b.lastPosition = b.rb->transform().position();
        b.lastRotation = b.rb->transform().rotation();
        b.written = true;
    }
    for (auto& bp : bodies)
        if (bp->kinematic) bp->written = false;

    CollectContacts(touching);
    Dispatch();
}

// ---------------------------------------------------------------- trigger contacts

// Colliders are listed in registration order, which is their seq order, and the broadphase
// gives pairs in ascending order: the contacts come out sorted by key.
void PhysicsWorld::Impl::CollectContacts(std::vector<Contact>& out) {
    out.clear();
    triggerBroadphase.Clear();
    candidates.clear();
    for (auto& c : colliders)
        if (c->object && c->shape) {
            TriggerBroadphase::Box box;
            box.min = c->boundsMin;
            box.max = c->boundsMax;
            box.trigger = c->role == kTrigger;
            box.body = c->body != nullptr;
            box.group = reinterpret_cast<uintptr_t>(c->body);
            if (c->layer >= 0 && c->layer < 32) {  // the layer of the last sync, which ran this step
                box.layers = 1u << c->layer;
                box.meets = ~ignoreLayers[c->layer];
            }
            triggerBroadphase.Add(box);
            candidates.push_back(c.get());
        }
    // A pair needs a trigger and a body, not both of one body, on layers that meet: the broadphase sees to it.
    triggerBroadphase.FindPairs(candidatePairs);
    for (auto [i, k] : candidatePairs) {
        ColliderRec* a = candidates[size_t(i)];
        ColliderRec* b = candidates[size_t(k)];
        // Bounds: the broadphase's overlap is the answer.
        bool touching = true;
        if (triggerTest == TriggerTest::Exact)
            touching = a->primitive && b->primitive ? ShapeOverlap::Test(a->placedShape, b->placedShape)
                                                    : LibraryOverlap(*a, *b);
        if (touching) out.push_back({{a->seq, b->seq}, a, b});
    }
}

// Bullet's contact points for a pair with a mesh in it: touching at or inside the surface.
bool PhysicsWorld::Impl::LibraryOverlap(const ColliderRec& a, const ColliderRec& b) {
    struct Callback : btCollisionWorld::ContactResultCallback {
        bool touching = false;
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (p.getDistance() <= 0) touching = true;
            return 0;
        }
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
    } cb;
    world.contactPairTest(a.object.get(), b.object.get(), cb);
    return cb.touching;
}

namespace {

bool ObjectHandlesStay(const GameObject& o) { return o.hooks() & ComponentType::kTriggerStay; }

// Every component of one object, stopping if the object or the other collider goes meanwhile.
void DeliverTo(Phase phase, const Ref<GameObject>& target, const Ref<Collider>& other) {
    for (size_t i = 1;; ++i) {
        GameObject* o = target.get();
        Collider* with = other.get();
        if (!o || !with || i >= o->components().size()) return;
        Component& comp = *o->components()[i];
        switch (phase) {
        case Phase::Enter: InvokeHook(comp, "OnTriggerEnter", [&] { comp.OnTriggerEnter(*with); }); break;
        case Phase::Stay:
            if (comp.type().handlesTriggerStay()) InvokeHook(comp, "OnTriggerStay", [&] { comp.OnTriggerStay(*with); });
            break;
        case Phase::Exit: InvokeHook(comp, "OnTriggerExit", [&] { comp.OnTriggerExit(*with); }); break;
        }
    }
}

// The collider's object, then its body's object if that is another one.
void Deliver(Phase phase, const ColliderRec& self, const Ref<Collider>& other) {
    Collider* c = self.collider;
    Ref<GameObject> bodyObject;
    if (self.body && &self.body->rb->gameObject() != &c->gameObject()) bodyObject = &self.body->rb->gameObject();
    DeliverTo(phase, Ref<GameObject>(&c->gameObject()), other);
    if (bodyObject) DeliverTo(phase, bodyObject, other);
}

} // namespace

// Asked before any callback of the step runs: a handler added by them hears Stay from the next step.
bool PhysicsWorld::Impl::WantsStay(const ColliderRec& r) {
    return ObjectHandlesStay(r.collider->gameObject()) || (r.body && ObjectHandlesStay(r.body->rb->gameObject()));
}

// Enter for new pairs, Exit for gone ones, Stay for the others where someone listens, in pair order.
void PhysicsWorld::Impl::Dispatch() {
    events.clear();
    size_t i = 0, k = 0;
    while (i < touching.size() || k < contacts.size()) {
        if (k >= contacts.size() || (i < touching.size() && touching[i].key < contacts[k].key)) {
            events.push_back({Phase::Enter, touching[i].a->ref, touching[i].b->ref});
            ++i;
        } else if (i >= touching.size() || contacts[k].key < touching[i].key) {
            events.push_back({Phase::Exit, contacts[k].a->ref, contacts[k].b->ref});
            ++k;
        } else {
            if (WantsStay(*touching[i].a) || WantsStay(*touching[i].b))
                events.push_back({Phase::Stay, touching[i].a->ref, touching[i].b->ref});
            ++i;
            ++k;
        }
    }
    contacts.swap(touching);
    auto registered = [&](const Ref<Collider>& c) { return c && c->inPhysics_; };
    // Callbacks never step the world, so the list stays put while they run.
    for (const TriggerEvent& e : events) {
        // A callback may have disabled or destroyed a collider of a later pair: that pair goes quietly.
        if (!registered(e.a) || !registered(e.b)) continue;
        Deliver(e.phase, *colliderIndex.at(e.a.get()), e.b);
        if (!registered(e.a) || !registered(e.b)) continue;
        Deliver(e.phase, *colliderIndex.at(e.b.get()), e.a);
    }
    events.clear();
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    impl_->Step(dt);
}

// ---------------------------------------------------------------- queries and settings

glm::vec3 PhysicsWorld::VelocityOf(const Rigidbody& body) const {
    auto it = impl_->bodyByObject.find(&body.gameObject());
    if (body.velocitySet_ || it == impl_->bodyByObject.end() || !it->second->body || it->second->kinematic)
        return body.velocity_;
    return ToGlm(it->second->body->getLinearVelocity());
}

glm::vec3 PhysicsWorld::AngularVelocityOf(const Rigidbody& body) const {
    auto it = impl_->bodyByObject.find(&body.gameObject());
    if (body.angularVelocitySet_ || it == impl_->bodyByObject.end() || !it->second->body || it->second->kinematic)
        return body.angularVelocity_;
    return ToGlm(it->second->body->getAngularVelocity());
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    auto it = impl_->bodyByObject.find(&body.gameObject());
    if (it == impl_->bodyByObject.end() || !it->second->body) return false;
    return it->second->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(Rigidbody& body) {
    auto it = impl_->bodyByObject.find(&body.gameObject());
    if (it != impl_->bodyByObject.end() && it->second->body) it->second->body->activate(true);
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
    impl_->WakeStaleProxies();
    impl_->world.updateAabbs();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    Impl& m = *impl_;
    if (m.registryChanged || m.syncedFrame != Time::frameCount()) SyncTransforms();
    else if (m.WakeStaleProxies()) m.world.updateAabbs();
    float len = glm::length(ray.direction);
    if (len <= 0 || !(maxDistance > 0)) return false;
    glm::vec3 dir = ray.direction / len;
    float reach = std::min(maxDistance, 1e6f);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * reach);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int mask = -1;
        bool Wants(const ColliderRec& c) const {
            int layer = c.collider->gameObject().layer();
            return layer >= 0 && layer < 32 && (uint32_t(mask) & (1u << layer));
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            ColliderRec* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return c && Wants(*c);  // bodies are represented by their colliders' proxies
        }
    } cb(from, to);
    cb.mask = layerMask;
    m.world.rayTest(from, to, cb);
    // Triggers are not in Bullet's world: each one the ray's box reaches, nearer than the best hit so far.
    if (hitTriggers) {
        const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
        for (auto& c : m.colliders) {
            if (c->role != kTrigger || !c->object || !c->shape || !cb.Wants(*c)) continue;
            if (!RayMeetsBox(ray.origin, dir, reach * cb.m_closestHitFraction, c->boundsMin, c->boundsMax)) continue;
            btCollisionWorld::rayTestSingle(start, end, c->object.get(), c->shape.get(), c->world, cb);
        }
    }
    if (!cb.hasHit()) return false;
    ColliderRec* c = ColliderOf(cb.m_collisionObject);
    hit.collider = c ? c->collider : nullptr;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = ToGlm(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * reach;
    return hit.collider != nullptr;
}

bool PhysicsWorld::Overlap(const Collider& a, const Collider& b) {
    Impl& m = *impl_;
    auto ia = m.colliderIndex.find(&a), ib = m.colliderIndex.find(&b);
    if (ia == m.colliderIndex.end() || ib == m.colliderIndex.end()) return false;
    for (ColliderRec* r : {ia->second, ib->second}) {
        if (r->dirty || !r->object) m.Rebuild(*r);
        else m.SyncCollider(*r, r->collider->transform().lossyScale());
    }
    if (!ia->second->object || !ib->second->object) return false;
    if (ia->second->primitive && ib->second->primitive)
        return ShapeOverlap::Test(ia->second->placedShape, ib->second->placedShape);
    return m.LibraryOverlap(*ia->second, *ib->second);
}

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(glm::vec3 g) {
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->body && b->useGravity) b->body->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Physics.IgnoreLayerCollision: layers must be 0 to 31, got ", layer1, " and ", layer2);
        return;
    }
    auto set = [&](int a, int b) {
        if (ignore) impl_->ignoreLayers[a] |= 1u << b;
        else impl_->ignoreLayers[a] &= ~(1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    impl_->wakeAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const { return !impl_->LayersCollide(layer1, layer2); }
TriggerTest PhysicsWorld::triggerTest() const { return impl_->triggerTest; }
void PhysicsWorld::SetTriggerTest(TriggerTest test) { impl_->triggerTest = test; }
size_t PhysicsWorld::triggerPairCount() const { return impl_->contacts.size(); }

} // namespace korvath

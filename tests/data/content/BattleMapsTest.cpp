// The battle maps of the embedded package: each loads, builds its navigation
// mesh, leaves both battle sides walkable with the props cut out, and draws
// its ground and props where they stand.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/stage/FieldObstacles.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Instantiates one battle map per parameter from the embedded package and checks it as the battle
// would meet it. The constructor swaps the fixture's world for one that reads the package, and
// each test then takes its map from Load. The first test checks the named objects, the second
// builds the navigation mesh and samples it, and the third walks the whole object tree to compare
// drawn shapes with colliders. The map names are listed in the instantiation at the end.
class BattleMapsTest : public test::WorldTest, public ::testing::WithParamInterface<std::string> {
protected:
    BattleMapsTest() {
        // The fixture's world has no content folder; the maps live in the embedded package.
        world_.reset();
        // The reset comes first because make_unique would otherwise build the second world while
        // the first one still exists.
        WorldOptions o;
        o.dataDir = data_.path();
        o.contentDir = KORVATH_SOURCE_CONTENT_DIR;
        world_ = std::make_unique<World>(o);
    }

    // A map that is not found is recorded as a failure and replaced by an empty object, so that a
    // reference can still be returned. The callers' own ASSERT lines then end the test: an ASSERT
    // cannot stand here, because it needs a function that returns void.
    GameObject& Load() {
        const Prefab* map = PrefabLibrary::Current().Get(GetParam());
        EXPECT_NE(map, nullptr) << GetParam();
        if (!map) return GameObject::Create("missing");
        return Instantiate(*map);
    }
};

TEST_P(BattleMapsTest, HasTheObjectsTheBattleLooksFor) {
    GameObject& root = Load();
    ASSERT_EQ(root.name, GetParam());
    EXPECT_NE(root.GetComponent<NavSurface>(), nullptr);

    Transform* ground = root.transform().Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->gameObject().tag, "Battle ground");
    for (const char* name : {"SpawnPoint", "AllyFolder", "EnemyFolder"})
        EXPECT_NE(root.transform().Find(name), nullptr) << name;
    Transform* spawn = root.transform().Find("SpawnPoint");
    ASSERT_NE(spawn, nullptr);
    // The spawn point may stand at z 19 to 21 and x 8 to 9.
    EXPECT_NEAR(spawn->position().z, 20.0f, 1.0f);
    EXPECT_NEAR(spawn->position().x, 8.5f, 0.5f);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_P(BattleMapsTest, BothSidesAreOnTheMeshAndPropsAreCutOut) {
    GameObject& root = Load();
    auto* surface = root.GetComponent<NavSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->BuildNavMesh());

    // Six probes, three across the field on each side, must each find the mesh within 0.5 of the
    // point.
    for (float x : {-8.0f, 0.0f, 8.0f}) {
        for (float z : {-15.0f, 15.0f}) {
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::SamplePosition({x, 0, z}, hit, 0.5f)) << x << ", " << z;
            EXPECT_NEAR(hit.position.y, 0.0f, 0.3f) << "on top of the ground, " << x << ", " << z;
        }
    }

    int props = 0;
    for (Transform* child : root.transform().children()) {
        if (!child->gameObject().GetComponent<NavModifier>()) continue;
        ++props;
        glm::vec3 foot = child->position();
        // The foot is lowered to floor height, so that the pivot's own height cannot be what keeps
        // it away from the mesh.
        foot.y = 0;
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition(foot, hit, 0.3f)) << child->gameObject().name << " stands on the mesh";
        // The outermost probes above stand at x 8 and -8, so a prop's pivot keeps at least 4 units
        // away from them.
        EXPECT_GE(std::abs(foot.x), 12.0f) << child->gameObject().name << " blocks the middle";
    }
    // Without a prop the loop above would pass without having checked anything.
    EXPECT_GT(props, 0);
}

// The drawn ground and props sit exactly where their colliders are. A cleft
// of deadly ground is drawn sunk into the floor over its collider's footprint,
// and the floor's pieces leave it open: together they cover the ground whole.
TEST_P(BattleMapsTest, TheGroundAndEveryPropAreDrawnOverTheirColliders) {
    GameObject& root = Load();
    int dressed = 0;
    const BoxCollider* groundCollider = nullptr;
    float groundDrawn = 0, cleftsDrawn = 0;  // square metres of the floor's top
    // An explicit stack visits the whole tree, so nested props are found too, while the test above
    // looks only at the root's direct children.
    std::vector<Transform*> open{&root.transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (Transform* child : t->children()) open.push_back(child);
        GameObject& o = t->gameObject();
        const bool ground = o.name == "Ground";
        if (!ground && !o.GetComponent<NavModifier>()) continue;
        const auto* collider = o.GetComponent<BoxCollider>();
        ASSERT_NE(collider, nullptr) << o.name;
        std::vector<const MeshRenderer*> looks;
        // A child with a collider of its own does not count as part of this object's drawing.
        for (Transform* child : t->children())
            if (!child->gameObject().GetComponent<Collider>())
                if (const auto* look = child->gameObject().GetComponent<MeshRenderer>()) looks.push_back(look);
        ASSERT_FALSE(looks.empty()) << o.name << " is not drawn";
        ++dressed;
        // Structures bring models of their own size; the map's props are unit shapes sized to the collider.
        if (o.GetComponent<UnitStat>()) continue;
        const glm::vec3 centre = looks[0]->transform().localPosition(), size = looks[0]->transform().localScale();
        if (ground) {
            groundCollider = collider;
            // The collider's corners in local space: a centre of 0 and a size of 10 give -5 to 5.
            const glm::vec3 lo = collider->center - 0.5f * collider->size, hi = collider->center + 0.5f * collider->size;
            for (const MeshRenderer* look : looks) {
                const glm::vec3 c = look->transform().localPosition(), s = look->transform().localScale();
                EXPECT_EQ(look->mesh, "Box") << look->gameObject().name;
                // Every floor piece has the collider's full height, so comparing areas in x and z
                // is enough below.
                EXPECT_EQ(c.y, collider->center.y) << look->gameObject().name;
                EXPECT_EQ(s.y, collider->size.y) << look->gameObject().name;
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(c - 0.5f * s, lo)) && glm::all(glm::lessThanEqual(c + 0.5f * s, hi)))
                    << look->gameObject().name << " reaches past the ground";
                groundDrawn += s.x * s.z;
            }
        } else if (o.GetComponentInChildren<FieldObstacles>()) {
            // A cleft must match its collider in x and z only; its height is free as long as its
            // centre is not above 0.
            EXPECT_EQ(glm::vec2(centre.x, centre.z), glm::vec2(collider->center.x, collider->center.z)) << o.name;
            EXPECT_EQ(glm::vec2(size.x, size.z), glm::vec2(collider->size.x, collider->size.z)) << o.name;
            EXPECT_LE(centre.y, 0.0f) << o.name << " stands on the floor instead of sinking into it";
            cleftsDrawn += size.x * size.z;
        } else {
            EXPECT_EQ(centre, collider->center) << o.name;
            EXPECT_EQ(size, collider->size) << o.name;
        }
    }
    // The ground counts as one, so at least one prop or structure must be drawn besides it.
    EXPECT_GT(dressed, 1);
    ASSERT_NE(groundCollider, nullptr);
    // On a ground of 10 by 10 with a cleft of 2 by 3, the floor pieces must add up to 94 and the
    // cleft to 6.
    EXPECT_NEAR(groundDrawn + cleftsDrawn, groundCollider->size.x * groundCollider->size.z, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Maps, BattleMapsTest,
                         ::testing::Values("Map_a", "Map_forest", "Map_desert", "Map_winter", "Map_dailyCoin",
                                           "Map_dailyEXP", "Map_fortress", "Map_ravine"));

} // namespace
} // namespace korvath

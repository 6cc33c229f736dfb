// Rigid bodies: forces in their four modes, dynamic bodies driving their
// transform onto the ground, kinematic ones following theirs, and raycasts.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class RigidbodyTest : public test::WorldTest {
protected:
    GameObject& Ground(int layer = 0) {
        GameObject& g = GameObject::Create("Ground");
        g.AddComponent<MeshCollider>().SetPlane(100, 100);
        g.SetLayer(layer);
        return g;
    }
    Rigidbody& Ball(glm::vec3 at, float mass = 1) {
        GameObject& o = GameObject::Create("Ball");
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>().radius = 0.5f;
        auto& rb = o.AddComponent<Rigidbody>();
        rb.mass = mass;
        return rb;
    }
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a 2 kg body pushed with 10
    };
    // With a 0.02 s step, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration, which ignores mass,
    // 0.2. Impulse gives 10 / 2 = 5 without the step length, and VelocityChange the full 10.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Rigidbody& rb = Ball({0, 50, 0}, 2);
        // Without gravity, and with no ground in this test, the push is the one thing that changes
        // the velocity.
        rb.useGravity = false;
        world().Step(0.02f);  // in the world, at rest
        rb.AddForce({10, 0, 0}, c.mode);
        world().Step(0.02f);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f);
        world().Step(0.02f);  // a force lasts one step; an impulse is a single change
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3f);
        // Removed at once, because the next case puts its ball in the same place and the two would
        // collide.
        DestroyImmediate(rb.gameObject());
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndFollowTheirTransform) {
    Rigidbody& rb = Ball({0, 5, 0});
    rb.isKinematic = true;
    // On a dynamic 1 kg ball this would add 1000 m/s upwards, so an unchanged height leaves no
    // doubt that it was ignored.
    rb.AddForce({0, 1000, 0}, ForceMode::Impulse);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(rb.transform().position().y, 5.0f);
    rb.transform().SetPosition({3, 5, 0});
    Frames(2);
    RaycastHit hit;
    // Straight down through the new x = 3. Hitting the top of the sphere at 5 + 0.5 shows that the
    // collider moved along with the transform.
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

TEST_F(RigidbodyTest, ADynamicBodyFallsAndRestsOnTheGround) {
    Ground();
    Rigidbody& rb = Ball({0, 3, 0});
    Seconds(3);
    // The transform is the ball's centre, so at rest it sits one radius above the ground.
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(rb.velocity()), 0.1f);
    // Turning kinematic hands the transform back to game code.
    rb.isKinematic = true;
    // A body that was still dynamic would fall from here during the next second; this one must
    // stay exactly where it was put.
    rb.transform().SetPosition({0, 4, 0});
    Seconds(1);
    EXPECT_FLOAT_EQ(rb.transform().position().y, 4.0f);
}

// A kinematic body pushes dynamic ones from where it is now, even if it got there while nothing
// was dynamic (a walking crowd before the first unit is thrown).
TEST_F(RigidbodyTest, ABodyThatTurnsDynamicLandsOnAKinematicBodyThatMovedUnderIt) {
    GameObject& platform = GameObject::Create("Platform");
    platform.AddComponent<Rigidbody>().isKinematic = true;
    // One metre high and centred on y = 0, so its top is at 0.5 and the ball's centre comes to
    // rest at 0.5 + 0.5 = 1.
    platform.AddComponent<BoxCollider>().size = {4, 1, 4};
    Rigidbody& ball = Ball({10, 3, 0});
    // Kept kinematic during the move, so that the world holds no dynamic body until the platform
    // has arrived.
    ball.isKinematic = true;
    for (int i = 1; i <= 10; ++i) {
        // Walks from x = 1 to x = 10, right under the ball. The platform reaches just 2 m to each
        // side, so if physics still had it near the origin the ball would fall past it.
        platform.transform().SetPosition({float(i), 0, 0});
        Frames(3);
    }
    ball.isKinematic = false;
    Seconds(2);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f) << "resting on the platform's top";
}

TEST_F(RigidbodyTest, ASleepingBodyWakesForAnImpulse) {
    Ground();
    Rigidbody& rb = Ball({0, 0.5f, 0});
    // The ball starts out touching the ground, so this long rest gives the engine time to put it
    // to sleep.
    Seconds(5);
    rb.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    // Six frames at 60 a second are 0.1 s: at 5 m/s the centre rises from 0.5 to a little under 1.
    // A body that stayed asleep would still be at 0.5.
    Frames(6);
    EXPECT_GT(rb.transform().position().y, 0.8f);
}

TEST_F(RigidbodyTest, RaycastsFindTheNearestColliderOnTheMaskedLayers) {
    constexpr int kGround = 8, kUnits = 9;
    GameObject& ground = Ground(kGround);
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0, 2, 0});
    crate.AddComponent<BoxCollider>().size = glm::vec3(2);
    crate.SetLayer(kUnits);
    GameObject& zone = GameObject::Create("Zone");
    zone.transform().SetPosition({0, 6, 0});
    // Keeps the default size. The expected distance of 3.5 from y = 10 puts its top at 6.5, half a
    // metre above its centre.
    auto& zoneBox = zone.AddComponent<BoxCollider>();
    zoneBox.isTrigger = true;
    zone.SetLayer(kUnits);

    struct Case {
        int mask;
        bool triggers;
        const char* expected;
        float distance;
    };
    // The ray starts at y = 10 and points down. The ground is at 0, so 10 away; the crate's top is
    // at 2 + 1 = 3, so 7 away. The zone lies above the crate on the same layer, and the triggers
    // flag decides which of the two is hit. Layer 3 is empty, so the last case finds nothing.
    const Case cases[] = {
        {1 << kGround, true, "Ground", 10.0f},
        {1 << kUnits, false, "Crate", 7.0f},
        {1 << kUnits, true, "Zone", 3.5f},
        {Physics::kAllLayers, false, "Crate", 7.0f},
        {1 << 3, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool found = Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit, 1000, c.mask, c.triggers);
        // Must be an ASSERT: after a wrong miss, the checks below would use a hit without a
        // collider.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-3f);
    }
    RaycastHit hit;
    // The ground is 10 away, twice the limit of 5.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 5, 1 << kGround)) << "beyond maxDistance";
    // The same ray hit the ground in the first case. No frame runs in between, so deactivation has
    // to take the collider out of queries at once.
    ground.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 1000, 1 << kGround)) << "deactivated";
}

TEST_F(RigidbodyTest, ADynamicBodysLayerDecidesWhatItLandsOn) {
    Ground(8);
    // Turns off contact for this pair of layers only. The ghost on layer 9 drops through the
    // ground, while the other ball stays on its default layer and lands.
    Physics::IgnoreLayerCollision(8, 9);
    Rigidbody& ghost = Ball({0, 2, 0});
    ghost.gameObject().SetLayer(9);
    Rigidbody& ball = Ball({5, 2, 0});
    Seconds(1.5);
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, AMeshWithBadIndicesWarnsOnceAndHasNoShape) {
    GameObject& g = GameObject::Create("BadGround");
    // Two vertices allow the indices 0 and 1, so index 2 points past the end.
    g.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    // Several frames, so that a warning repeated on each attempt to build the shape would push the
    // count above one.
    Frames(5);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains("BadGround"));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.1f}, {0, -1, 0}, hit));
}

} // namespace
} // namespace korvath

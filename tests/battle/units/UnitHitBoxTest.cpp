// A unit's hit box: finding the unit behind a collider, and the knock-back
// that throws it and lets it get up again.

#include "battle/units/UnitHitBox.h"

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;

class UnitHitBoxTest : public test::BattleTest {
protected:
    // A unit floating free of everything, so that only the throw moves its body.
    test::TestUnit FreeUnit(glm::vec3 at) {
        test::TestUnit u = MakeUnit(Type::Swordsman, Faction::Enemy, {}, at, false);
        u.body->useGravity = false;
        u.body->drag = 0;
        return u;
    }
};

TEST_F(UnitHitBoxTest, FromColliderFindsTheNearestHitBoxUpward) {
    test::TestUnit unit = FreeUnit({0, 10, 0});
    UnitHitBox* own = unit.object->GetComponent<UnitHitBox>();
    GameObject& limb = GameObject::Create("Shield", &unit.object->transform());
    GameObject& grip = GameObject::Create("Grip", &limb.transform());
    GameObject& stray = GameObject::Create("Rock");
    struct Case {
        const char* name;
        Collider* collider;
        UnitHitBox* expected;
    };
    const Case cases[] = {
        {"the unit's own collider", unit.capsule, own},
        {"a child's collider", &limb.AddComponent<SphereCollider>(), own},
        {"a grandchild's collider", &grip.AddComponent<SphereCollider>(), own},
        {"no unit above", &stray.AddComponent<SphereCollider>(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnitHitBox::FromCollider(*c.collider), c.expected);
    }
    Frames(1);
    EXPECT_EQ(own->unitStat.get(), unit.stat) << "taken from the registry on the first frame";
}

TEST_F(UnitHitBoxTest, AKnockBackThrowsTheUnitAndLetsItGetUp) {
    test::TestUnit unit = FreeUnit({0, 10, 0});
    Frames(1);
    UnitHitBox& hitBox = *unit.object->GetComponent<UnitHitBox>();
    hitBox.KnockBack({0, 0, 1}, 1);

    struct Phase {
        double after;  // seconds since the last phase
        bool knockingBack;
    };
    const Phase phases[] = {{0, true}, {0.9, true}, {1.5, true}, {0.2, false}};
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.after);
        if (p.after > 0) Seconds(p.after);
        EXPECT_EQ(hitBox.isKnockingBack, p.knockingBack);
        EXPECT_EQ(unit.body->isKinematic, !p.knockingBack);
        EXPECT_EQ(unit.capsule->enabled(), p.knockingBack);
        EXPECT_EQ(unit.agent->enabled(), !p.knockingBack);
    }
}

TEST_F(UnitHitBoxTest, TheThrowIsWeakerAtHigherBattleSpeed) {
    // Knock-back force 8, magnitude 1 along +z: 0.5·8·100 forward and 0.2·8·100 up at ×1.
    struct Case {
        float timeScale;
        float forward, up;
    };
    const Case cases[] = {{1, 400, 160}, {2, 200, 80}, {0.5f, 800, 320}, {0, 0, 0}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        x += 50;
        test::TestUnit unit = FreeUnit({x, 10, 0});
        Frames(1);
        Time::SetTimeScale(c.timeScale);
        unit.object->GetComponent<UnitHitBox>()->KnockBack({0, 0, 1}, 1);
        Frames(3);
        Time::SetTimeScale(1);  // a paused world takes no physics step: let one pass
        Frames(1);
        const glm::vec3 v = unit.body->velocity();
        EXPECT_NEAR(v.z, c.forward, 0.01f * c.forward + 1e-3f);
        EXPECT_NEAR(v.y, c.up, 0.01f * c.up + 1e-3f);
        // The sideways share is random, at most 0.3·8·100 at ×1.
        EXPECT_LE(std::abs(v.x), c.timeScale > 0 ? 240.0f / c.timeScale + 1 : 0.0f);
    }
}

} // namespace
} // namespace korvath

// Siege engines: the shot cycle of ballista and catapult (wind-up, launch,
// reload), what each fills into its projectile, the catapult's conditions,
// and the launches in flight.

#include "battle/units/Ballista.h"
#include "battle/units/Catapult.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/support/BattleFixture.h"
#include "battle/units/Ballista_Arrow.h"
#include "battle/units/Catapult_Bullet.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;

class SiegeEngineTest : public test::BattleTest {
protected:
    SiegeEngineTest() {
        // Weightless projectiles of mass 1 with a small trigger, as the content would make them.
        for (const char* kind : {"Ballista_Arrow", "Catapult_Bullet"}) {
            const nlohmann::json shot = {
                {"name", kind},
                {"components",
                 {{{"type", kind}},
                  {{"type", "Rigidbody"}, {"useGravity", false}, {"mass", 1}},
                  {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}}}},
            };
            PrefabLibrary::Current().Add(std::string("Test_") + kind, Prefab::Parse(shot, "test projectile"));
        }
    }

    // A player siege engine at the origin: attack 30, an attack every 2 seconds, a wind-up of 0.5.
    template <class Engine>
    Engine& MakeEngine(const char* bulletKey) {
        engine_ = MakeUnit(Type::Siege, Faction::Ally, {.attack = 30, .attackSpeed = 2}, glm::vec3(0), false);
        GameObject& point = GameObject::Create("ShootPoint", &engine_.object->transform());
        point.transform().SetLocalPosition({0, 1, 0});
        Engine& e = engine_.object->AddComponent<Engine>();
        e.bullet.key = bulletKey;
        e.shootPoint = &point;
        Frames(1);
        engine_.stat->animationDelay = 0.5f;
        return e;
    }

    // A floating enemy whose trigger on its own object is switched on, as at the battle's start.
    test::TestUnit Enemy(glm::vec3 at) {
        test::TestUnit u = MakeUnit(Type::Swordsman, Faction::Enemy, {.lives = 1000, .defense = 10}, at, false);
        BoxCollider& body = *u.object->GetComponent<BoxCollider>();
        body.size = {1, 8, 1};
        body.SetEnabled(true);
        return u;
    }

    template <class Projectile>
    static Projectile* Flying() {
        return GameObject::FindObjectOfType<Projectile>();
    }

    test::TestUnit engine_;
};

TEST_F(SiegeEngineTest, BallistaWindsUpLaunchesAFilledArrowAndReloads) {
    Ballista& ballista = MakeEngine<Ballista>("Test_Ballista_Arrow");
    engine_.stat->criticalHit = true;
    engine_.stat->attackAnima = true;
    Frames(1);
    EXPECT_TRUE(ballista.shoot);
    EXPECT_TRUE(ballista.criticalHit);
    engine_.stat->attackAnima = false;  // the unit behaviour lowers it while fighting
    engine_.stat->criticalHit = false;  // taken at the trigger, not at the launch
    Seconds(0.45f);
    EXPECT_EQ(Flying<Ballista_Arrow>(), nullptr);

    Seconds(0.1f);
    Ballista_Arrow* arrow = Flying<Ballista_Arrow>();
    ASSERT_NE(arrow, nullptr);
    Ref<GameObject> shot = &arrow->gameObject();
    EXPECT_EQ(arrow->unit_tag, "Knight");
    EXPECT_FLOAT_EQ(arrow->attack, 30);
    EXPECT_FLOAT_EQ(arrow->criticalDamage, engine_.stat->criticalDamage);
    EXPECT_FLOAT_EQ(arrow->talentBuff, engine_.stat->talentBuff);
    EXPECT_TRUE(arrow->criticalHit);
    EXPECT_FALSE(engine_.stat->attackAnima);

    Seconds(0.5f);
    EXPECT_FALSE(shot) << "an arrow lives half a second";
    Seconds(0.8f);  // 1.85 s after the trigger
    EXPECT_TRUE(ballista.shoot);
    Seconds(0.2f);
    EXPECT_FALSE(ballista.shoot);
}

TEST_F(SiegeEngineTest, BallistaArrowFliesWhereItsModelPointsAndPiercesTheEnemiesOnItsWay) {
    MakeEngine<Ballista>("Test_Ballista_Arrow");
    // The arrow leaves backwards along the shoot point's forward axis: the enemies stand behind it.
    test::TestUnit near = Enemy({0, 0, -4});
    test::TestUnit far = Enemy({0, 0, -8});
    test::TestUnit aside = Enemy({0, 0, 4});
    engine_.stat->animationDelay = 0;
    engine_.stat->attackAnima = true;
    Frames(1);
    engine_.stat->attackAnima = false;
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(near.stat->lives, 1000 - 30);  // (30 - 10) x 1.5
    EXPECT_FLOAT_EQ(far.stat->lives, 1000 - 30);
    EXPECT_FLOAT_EQ(aside.stat->lives, 1000);
}

TEST_F(SiegeEngineTest, CatapultShootsOnlyWhileItMayMove) {
    for (bool canMove : {true, false}) {
        SCOPED_TRACE(canMove ? "may move" : "held");
        Catapult& catapult = MakeEngine<Catapult>("Test_Catapult_Bullet");
        engine_.stat->canMove = canMove;
        engine_.stat->attackAnima = true;
        Frames(1);
        EXPECT_EQ(catapult.shoot, canMove);
        DestroyImmediate(*engine_.object);
    }
}

TEST_F(SiegeEngineTest, CatapultLobsAtTheTargetsDistanceTurnedByItsRotation) {
    Catapult& catapult = MakeEngine<Catapult>("Test_Catapult_Bullet");
    engine_.object->transform().SetEulerAngles({0, 90, 0});  // facing +x
    test::TestUnit target = Enemy({2, 0, 0});
    engine_.stat->currentTarget = target.object;
    engine_.ai->invokeTime = 1;
    engine_.stat->attackAnima = true;
    Frames(1);
    target.object->transform().SetPosition({6, 0, 0});  // aimed where it stood at the trigger
    EXPECT_EQ(catapult.enemyPosition, glm::vec3(2, 0, 0));
    Seconds(0.5f);

    Catapult_Bullet* stone = Flying<Catapult_Bullet>();
    ASSERT_NE(stone, nullptr);
    EXPECT_FLOAT_EQ(stone->shootingForce, 2);
    EXPECT_EQ(stone->unit_tag, "Knight");
    EXPECT_FLOAT_EQ(stone->attack, 30);
    EXPECT_FALSE(engine_.stat->attackAnima);
    EXPECT_LT(engine_.ai->invokeTime, 0.05f);
    // s = max(2, 5): (0, 105, 350) x 3 in the stone's axes, (1050, 315, 0) in the world's.
    EXPECT_EQ(Catapult_Bullet::LaunchForce(2), glm::vec3(0, 315, 1050));
    EXPECT_EQ(Catapult_Bullet::LaunchForce(10), glm::vec3(0, 465, 1650));
    Ref<GameObject> shot = &stone->gameObject();
    Seconds(0.1f);
    ASSERT_TRUE(shot);
    const glm::vec3 v = stone->GetComponent<Rigidbody>()->velocity();
    const glm::vec3 force(1050, 315, 0);
    EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(force)), 1, 1e-4);
    // A force of one physics step on a mass of 1.
    EXPECT_NEAR(glm::length(v), glm::length(force) * Time::fixedDeltaTime(), 1);
    Seconds(1.45f);
    EXPECT_FALSE(shot) << "a stone lives a second and a half";
}

TEST_F(SiegeEngineTest, CatapultDyingWhileAimingLaunchesNothingButEndsItsCycle) {
    Catapult& catapult = MakeEngine<Catapult>("Test_Catapult_Bullet");
    engine_.ai->invokeTime = 1;
    engine_.stat->attackAnima = true;
    Frames(1);
    Seconds(0.25f);
    engine_.stat->dead = true;
    Seconds(0.5f);
    EXPECT_EQ(Flying<Catapult_Bullet>(), nullptr);
    EXPECT_TRUE(engine_.stat->attackAnima) << "the launch step did not run";
    EXPECT_GT(engine_.ai->invokeTime, 0.9f);
    engine_.stat->attackAnima = false;
    EXPECT_TRUE(catapult.shoot);
    Seconds(1.3f);  // 2.05 s after the trigger
    EXPECT_FALSE(catapult.shoot);
}

} // namespace
} // namespace korvath

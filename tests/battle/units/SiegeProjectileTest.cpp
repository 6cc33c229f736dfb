// Siege projectiles: the raw damage of arrow and stone, which colliders they
// react to, a building stopping them at five times the damage, piercing
// units, and the hit effect on the target.

#include "battle/units/Ballista_Arrow.h"
#include "battle/units/Catapult_Bullet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/stage/Building.h"
#include "battle/support/BattleFixture.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/physics/BoxCollider.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;

// Fixture run once for the arrow and once for the stone. The tests call OnTriggerEnter themselves
// instead of letting a shot fly, so the order of hits is fixed and no physics contact is needed.
template <class Projectile>
class SiegeProjectileTest : public test::BattleTest {
protected:
    // The hit effect needs no components here: an empty named object is enough to test where it is
    // placed and when it goes.
    SiegeProjectileTest() {
        const nlohmann::json flash = {{"name", "HitFlash"}};
        PrefabLibrary::Current().Add("Test_HitFlash", Prefab::Parse(flash, "test hit flash"));
    }

    // A projectile of the player's side as the engine fills it: attack 30, critical multiplier 1.5.
    Projectile& Shot(const char* side = "Knight") {
        // Only side, attack, critical multiplier and effect are filled in. criticalHit and
        // talentBuff keep their defaults, so a test that depends on them sets them itself.
        GameObject& o = GameObject::Create("Shot");
        Projectile& p = o.AddComponent<Projectile>();
        p.unit_tag = side;
        p.attack = 30;
        p.criticalDamage = 1.5f;
        p.effect.key = "Test_HitFlash";
        return p;
    }

    // An enemy with 1000 lives and defence 10, standing in its own lane.
    test::TestUnit Target(Faction side = Faction::Enemy) {
        // Moves on before each unit is made, so the first stands at x = 10, the second at 20, and
        // they do not overlap.
        lane_ += 10;
        return MakeUnit(Type::Swordsman, side, {.lives = 1000, .defense = 10}, {lane_, 0, 0}, false);
    }

    // The trigger on the unit's own object, tagged with its side.
    static Collider& Body(const test::TestUnit& u) { return *u.object->GetComponent<BoxCollider>(); }

    float lane_ = 0;
};

using ProjectileTypes = ::testing::Types<Ballista_Arrow, Catapult_Bullet>;
TYPED_TEST_SUITE(SiegeProjectileTest, ProjectileTypes);

TYPED_TEST(SiegeProjectileTest, ReactsOnlyToTheOtherSidesUnitObjects) {
    // Members of the fixture need "this->" in a typed test, because the base class depends on the
    // type parameter and plain names would not be found.
    test::TestUnit ally = this->Target(Faction::Ally);
    test::TestUnit enemy = this->Target(Faction::Enemy);
    this->Frames(1);
    struct Case {
        const char* side;
        const test::TestUnit* unit;
        bool viaHitBox;  // the "Unit" collider of skills and auras
        bool hurts;
    };
    // A shot hurts when its side is set, differs from the unit's tag, and the collider is the one
    // on the unit's own object. The last two rows break one condition each: the enemy's hit box is
    // ignored, and a shot without a side hurts nobody.
    const Case cases[] = {
        {"Knight", &enemy, false, true}, {"Knight", &ally, false, false}, {"Enemy", &ally, false, true},
        {"Enemy", &enemy, false, false}, {"Knight", &enemy, true, false}, {"", &enemy, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " shot at " + c.unit->object->tag + (c.viaHitBox ? " hit box" : ""));
        // The cases share two units, so lives go back to 1000 each time; otherwise an earlier hit
        // would make a harmless shot look harmful.
        c.unit->stat->lives = 1000;
        TypeParam& shot = this->Shot(c.side);
        shot.OnTriggerEnter(c.viaHitBox ? static_cast<Collider&>(*c.unit->hitBox) : this->Body(*c.unit));
        EXPECT_EQ(c.unit->stat->lives < 1000, c.hurts);
    }
}

TYPED_TEST(SiegeProjectileTest, StopsAtTheFirstBuildingWithFiveTimesTheDamage) {
    GameObject& wall = GameObject::Create("Wall");
    // The wall stays inactive until its tag, type and stats are complete, so Building wakes up
    // with its final values.
    wall.SetActive(false);
    wall.tag = "Enemy";
    BoxCollider& wallBody = wall.AddComponent<BoxCollider>();
    UnitStat& wallStat = wall.AddComponent<UnitStat>();
    wallStat.myType = Type::Building;
    wallStat.ChangeFaction(Faction::Enemy);
    wallStat.tempLives = 1000;
    wallStat.tempDefense = 10;
    wallStat.ValueInitialization();
    wall.AddComponent<Building>();
    wall.SetActive(true);
    test::TestUnit behind = this->Target();
    this->Frames(1);

    TypeParam& shot = this->Shot();
    // 30 - 10 leaves 20. With the fixture's multiplier of 1.5 the arrow alone would reach 30, and
    // the two kinds would need different expected values.
    shot.criticalDamage = 1;  // raw 20 for both kinds
    Ref<GameObject> alive = &shot.gameObject();
    shot.OnTriggerEnter(wallBody);
    // No frame has passed, so the shot object still exists and can receive this call. It has to
    // remember that it was stopped, or the unit behind the wall would lose lives too.
    shot.OnTriggerEnter(this->Body(behind));  // later in the same step: already stopped
    // Five times 20 takes the wall from 1000 to 900.
    EXPECT_FLOAT_EQ(wallStat.lives, 1000 - 5 * 20);
    EXPECT_FLOAT_EQ(shot.counterBuff, 5);
    EXPECT_FLOAT_EQ(behind.stat->lives, 1000);
    // The stopped shot disappears within one frame, while one that met only units stays, as the
    // next test shows.
    this->Frames(1);
    EXPECT_FALSE(alive);
}

TYPED_TEST(SiegeProjectileTest, PassesThroughUnitsHurtingEachOnce) {
    test::TestUnit first = this->Target();
    test::TestUnit second = this->Target();
    this->Frames(1);
    TypeParam& shot = this->Shot();
    shot.criticalDamage = 1;
    Ref<GameObject> alive = &shot.gameObject();

    shot.OnTriggerEnter(this->Body(first));
    first.capsule->SetEnabled(true);
    // The shot has to remember units rather than colliders: if this second entry counted, the
    // first unit would end at 960 instead of 980.
    shot.OnTriggerEnter(*first.capsule);  // the same unit's other collider
    shot.OnTriggerEnter(this->Body(second));
    this->Frames(1);

    EXPECT_TRUE(alive);
    // Hitting units leaves the multiplier at 1, so the fivefold damage stays reserved for
    // buildings.
    EXPECT_FLOAT_EQ(shot.counterBuff, 1);
    EXPECT_FLOAT_EQ(first.stat->lives, 980);
    EXPECT_FLOAT_EQ(second.stat->lives, 980);
}

TYPED_TEST(SiegeProjectileTest, HitEffectSitsInTheTargetsSlotTwelveForTwoSeconds) {
    test::TestUnit target = this->Target();
    this->Frames(1);
    this->Shot().OnTriggerEnter(this->Body(target));
    // No frame runs between the hit and this look at the slots, so the effect must be placed
    // during OnTriggerEnter itself. The size check keeps index 12 within the list.
    const auto& slots = target.stat->passive_effect_space;
    ASSERT_GT(slots.size(), 12u);
    Ref<GameObject> flash = slots[12];
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->transform().parent(), &target.object->transform());
    // The waits bracket the two seconds: present at 1.9, gone at 2.1.
    this->Seconds(1.9f);
    EXPECT_TRUE(flash);
    this->Seconds(0.2f);
    EXPECT_FALSE(flash);
}

// --- Kind by kind -------------------------------------------------------------

class ProjectileDamageTest : public SiegeProjectileTest<Ballista_Arrow> {};

TEST_F(ProjectileDamageTest, ArrowAlwaysTakesItsCriticalMultiplierStoneNever) {
    struct Case {
        float attack, defense, criticalDamage, talentBuff;
        float arrow, stone;
    };
    // The damage is attack minus defence, times the talent, and for the arrow also times the
    // critical multiplier. The second row gives 20 x 1.5 x 2 = 60 for the arrow and 20 x 2 = 40
    // for the stone. In the fifth row 5 - 10 is negative, so the minimum of 1 applies. Exact
    // halves round to the even number: 2.5 becomes 2, but 3.5 becomes 4.
    const Case cases[] = {
        {30, 10, 1.5f, 1, 30, 20},
        {30, 10, 1.5f, 2, 60, 40},
        {30, 10, 0.5f, 1, 20, 20},    // a multiplier below 1 counts as 1
        {30, 10, 1, 0.5f, 20, 20},    // so does a talent below 1
        {5, 10, 1.5f, 1, 1, 1},       // at least 1
        {11.25f, 10, 2, 1, 2, 1},     // 2.5 and 1.25: halves to even
        {11.75f, 10, 2, 1, 4, 2},     // 3.5 and 1.75
        {12.5f, 10, 1, 1, 2, 2},      // 2.5 and 2.5
    };
    // One target serves all rows, because RawDamage is called directly and no hit is made; only
    // its defence is changed per row.
    test::TestUnit target = Target();
    Ballista_Arrow& arrow = GameObject::Create("Arrow").AddComponent<Ballista_Arrow>();
    Catapult_Bullet& stone = GameObject::Create("Stone").AddComponent<Catapult_Bullet>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attack << " vs " << c.defense << ", x" << c.criticalDamage << ", talent "
                                        << c.talentBuff);
        target.stat->defense = c.defense;
        arrow.attack = stone.attack = c.attack;
        arrow.criticalDamage = stone.criticalDamage = c.criticalDamage;
        arrow.talentBuff = stone.talentBuff = c.talentBuff;
        EXPECT_FLOAT_EQ(arrow.RawDamage(*target.stat), c.arrow);
        EXPECT_FLOAT_EQ(stone.RawDamage(*target.stat), c.stone);
    }
}

TEST_F(ProjectileDamageTest, ACriticalArrowIsMultipliedTwiceACriticalStoneOnce) {
    struct Case {
        bool arrow, critical;
        float lost;
    };
    // Attack 30 against defence 10, multiplier 1.5.
    const Case cases[] = {{true, false, 30}, {true, true, 45}, {false, false, 20}, {false, true, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.arrow ? "arrow" : "stone") << (c.critical ? ", critical" : ""));
        // A new target for each case starts with full lives and without a siege mark left by an
        // earlier stone.
        test::TestUnit target = Target();
        Frames(1);
        if (c.arrow) {
            // The base fixture is fixed to Ballista_Arrow here, so Shot() makes only arrows. The
            // stone is filled by hand with the same values, which must be kept equal for the
            // comparison to hold.
            Ballista_Arrow& arrow = Shot();
            arrow.criticalHit = c.critical;
            arrow.OnTriggerEnter(Body(target));
        } else {
            GameObject& o = GameObject::Create("Stone");
            Catapult_Bullet& stone = o.AddComponent<Catapult_Bullet>();
            stone.unit_tag = "Knight";
            stone.attack = 30;
            stone.criticalDamage = 1.5f;
            stone.criticalHit = c.critical;
            stone.OnTriggerEnter(Body(target));
        }
        EXPECT_FLOAT_EQ(target.stat->lives, 1000 - c.lost);
        // Only the stone marks a siege hit, which decides how a wall falls.
        EXPECT_EQ(target.stat->takeSiegeHit, !c.arrow);
    }
}

} // namespace
} // namespace korvath

// Buff auras: an ally that enters gets the buff, loses exactly that on
// leaving and gets it again on re-entry; an ally with a buff of its own, or
// already buffed by another aura, is only woken up.

#include "battle/skills/Passive_Buff.h"

#include <functional>

#include <gtest/gtest.h>

#include "battle/skills/AuraFixture.h"
#include "battle/skills/Passive_Halo.h"

namespace korvath {
namespace {

using Kind = Passive_Buff::effectType;
using test::TestUnit;

// Places aura sources and allies on open ground, starts the battle and moves the allies in and out
// of reach, checking their statistics after each move. The aura acts by putting a Passive_Buff of
// its own on an ally that has none, so the tests look at that component as well as at the numbers.
// Auras and units are set up before Start, and allies begin outside so that entering is a step of
// its own.
class Passive_BuffTest : public test::AuraTest {
protected:
    static constexpr glm::vec3 kInside{2, 0, 0};
    static constexpr glm::vec3 kOutside{30, 0, 0};

    // An aura source at the origin.
    Passive_Buff& Source(Kind kind, float value, bool percent, glm::vec3 at = glm::vec3(0)) {
        TestUnit s = Ally(at);
        Passive_Buff& buff = Give<Passive_Buff>(s, value);
        // With single off the buff works through an aura around its carrier; the test of an ally's
        // own buff turns it on to buff the carrier alone.
        buff.single = false;
        buff.buffType = kind;
        buff.valueIsPercentage = percent;
        buff.areaSize.key = kAura;
        return buff;
    }
};

TEST_F(Passive_BuffTest, AnAllyGetsTheBuffInsideLosesExactlyItOutsideAndGetsItAgain) {
    struct Case {
        const char* name;
        Kind kind;
        float value;
        bool percent;
        std::function<float(const UnitStat&)> read;
        float base, buffed;
    };
    // A percent scales the base, so attack 10 with 20 gives 12, and a flat value is added, so
    // lives go from 100 to 130. Attack speed is an interval and shrinks, 1 - 0.25 = 0.75. Damage
    // reduction is marked percent, yet its -0.25 counts as a fraction: 1 becomes 0.75.
    const Case cases[] = {
        {"attack percent", Kind::Attack, 20, true, [](const UnitStat& s) { return s.attack; }, 10, 12},
        {"hp flat", Kind::HP, 30, false, [](const UnitStat& s) { return s.maxLives; }, 100, 130},
        {"attack speed flat", Kind::AttackSpeed, 0.25f, false, [](const UnitStat& s) { return s.attackSpeed; }, 1,
         0.75f},
        {"move speed percent", Kind::MovementSpeed, 50, true, [](const UnitStat& s) { return s.moveSpeed; }, 1, 1.5f},
        {"reduction percent", Kind::DamageReduction, -0.25f, true, [](const UnitStat& s) { return s.parryDamage; }, 1,
         0.75f},
    };
    glm::vec3 spot(0);
    for (const Case& c : cases) {
        // Sources of earlier cases stay alive, so the 100 between cases must exceed the 30 an ally
        // steps away, or an old aura could reach it.
        spot.z += 100;  // each case on its own ground
        Passive_Buff& source = Source(c.kind, c.value, c.percent, spot);
        TestUnit ally = Ally(spot + kOutside);
        Start();
        ASSERT_NE(source.aura(), nullptr) << c.name;
        EXPECT_FLOAT_EQ(c.read(*ally.stat), c.base) << c.name;

        // The second round shows that leaving took off exactly what entering gave, since any
        // remainder would shift its numbers.
        for (int round = 1; round <= 2; ++round) {
            MoveTo(ally, spot + kInside);
            const auto* got = ally.object->GetComponent<Passive_Buff>();
            ASSERT_NE(got, nullptr) << c.name;
            EXPECT_TRUE(got->isSpawn && got->buffEffect) << c.name << " round " << round;
            EXPECT_FLOAT_EQ(c.read(*ally.stat), c.buffed) << c.name << " round " << round;
            MoveTo(ally, spot + kOutside);
            // The component stays on the ally after leaving and is only switched off, which is why
            // the pointer taken inside can still be read here.
            EXPECT_FALSE(got->isActive || got->buffEffect) << c.name << " round " << round;
            EXPECT_FLOAT_EQ(c.read(*ally.stat), c.base) << c.name << " round " << round;
        }
        // The source's own statistics are not its aura's business.
        EXPECT_FLOAT_EQ(c.read(*source.unitStat), c.base) << c.name;
    }
}

TEST_F(Passive_BuffTest, AnAuraOnlyWakesAnAllysOwnBuff) {
    Source(Kind::Attack, 20, true);
    TestUnit ally = Ally(kOutside);
    Passive_Buff& own = Give<Passive_Buff>(ally, 50);
    own.single = true;
    own.buffType = Kind::Defense;
    ally.stat->tempDefense = 10;
    Start();
    // The 50 % is taken from tempDefense: 10 + 5 = 15.
    EXPECT_FLOAT_EQ(ally.stat->defense, 15);

    MoveTo(ally, kInside);
    EXPECT_EQ(ally.object->GetComponents<Passive_Buff>().size(), 1u);
    EXPECT_TRUE(own.isActive);
    ASSERT_EQ(own.triggerUnit.size(), 1u);
    // The list holds the object of the hit box that touched the aura, not the ally's root object.
    EXPECT_EQ(own.triggerUnit[0].get(), &ally.hitBox->gameObject());
    EXPECT_FLOAT_EQ(ally.stat->attack, 10);
    MoveTo(ally, kOutside);
    EXPECT_FLOAT_EQ(ally.stat->defense, 15) << "its own buff stays";
    EXPECT_TRUE(own.isActive);
}

TEST_F(Passive_BuffTest, OfTwoAurasOnlyTheFirstKindApplies) {
    Source(Kind::Attack, 20, true, glm::vec3(0));
    Source(Kind::Defense, 50, true, glm::vec3(4, 0, 0));
    TestUnit ally = Ally(kOutside, {.defense = 10});
    Start();
    // The order of the two moves decides the outcome: at -2 the ally is 2 from the first source
    // but 6 from the second, so the attack buff is in place before the defense aura touches it.
    // Defense then stays at 10 instead of rising to 15.
    MoveTo(ally, glm::vec3(-2, 0, 0));  // the first aura only
    MoveTo(ally, glm::vec3(2, 0, 0));   // both
    EXPECT_EQ(ally.object->GetComponents<Passive_Buff>().size(), 1u);
    EXPECT_FLOAT_EQ(ally.stat->attack, 12);
    EXPECT_FLOAT_EQ(ally.stat->defense, 10);
}

TEST_F(Passive_BuffTest, AnAuraServesOnlyItsOwnSide) {
    Source(Kind::Attack, 20, true);
    TestUnit enemy = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, {}, kOutside, false);
    Start();
    MoveTo(enemy, kInside);
    // The enemy is not even given an inactive component.
    EXPECT_EQ(enemy.object->GetComponent<Passive_Buff>(), nullptr);
    EXPECT_FLOAT_EQ(enemy.stat->attack, 10);
}

} // namespace
} // namespace korvath

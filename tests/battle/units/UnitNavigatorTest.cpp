// Target search and movement: whom a unit chooses and when it changes its
// mind, its reach, and walking to the target and fighting it on a real map.

#include "battle/units/UnitNavigator.h"

#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;
using Anim = UnitAnimationController::AnimationName;
using test::TestUnit;
using test::UnitSetup;

// UnitNavigator is tested in two ways. The choice tests call UpdateTarget by hand with a chosen
// list of enemies standing along the x axis; the map tests lay ground, start the battle and let
// the units search, walk and fight by themselves as time passes. Ranges and distances inside the
// navigator are squared: a range of 3 reads as 9, and a target 10 away as 100. Each test that
// searches runs one frame after making its units and before the first search.
class UnitNavigatorTest : public test::BattleTest {
protected:
    // A chooser at the origin and enemies at the given spots along x.
    TestUnit Chooser(Type type, float range = 1) {
        return MakeUnit(type, Faction::Ally, {.attackRange = range}, glm::vec3(0), false);
    }
    // The result keeps the order of `xs`, so an index into one is an index into the other.
    std::vector<TestUnit> EnemiesAt(const std::vector<float>& xs) {
        std::vector<TestUnit> out;
        for (float x : xs) out.push_back(MakeUnit(Type::Swordsman, Faction::Enemy, {}, {x, 0, 0}));
        return out;
    }
    // Which of `enemies` the unit targets, if any.
    static std::optional<size_t> TargetIndex(const TestUnit& u, const std::vector<TestUnit>& enemies) {
        // Targets are compared by pointer. An empty result means either no target at all or one
        // that is not in `enemies`.
        for (size_t i = 0; i < enemies.size(); ++i)
            if (u.nav->targetNav.get() == enemies[i].nav) return i;
        return std::nullopt;
    }
    // The list keeps the order of `units`, which matters because the first of equally near enemies
    // wins.
    static std::vector<Ref<UnitNavigator>> ListOf(const std::vector<TestUnit>& units) {
        std::vector<Ref<UnitNavigator>> list;
        for (const TestUnit& u : units) list.push_back(u.nav);
        return list;
    }
};

// --- Target choice ----------------------------------------------------------

TEST_F(UnitNavigatorTest, WithoutATargetTheNearestIsChosenAndTiesTakeTheFirst) {
    // In the first row 3 and -3 are equally far, both 9 when squared, so index 0 wins. In the
    // third, 1.5 is nearest although it comes last. An empty list leaves no target.
    const struct {
        std::vector<float> xs;
        std::optional<size_t> chosen;
    } cases[] = {
        {{3, -3, 5}, 0},
        {{5, -2, 2}, 1},
        {{-4, 7, 4, 1.5f}, 3},
        {{}, std::nullopt},
    };
    // Enemies of earlier rows stay in the world, yet the empty row finds nobody: only the list
    // passed in counts.
    for (const auto& c : cases) {
        TestUnit u = Chooser(Type::Swordsman);
        std::vector<TestUnit> enemies = EnemiesAt(c.xs);
        Frames(1);
        // The flag is raised first, so the check below proves that UpdateTarget clears it.
        u.nav->isFighting = true;
        u.nav->UpdateTarget(ListOf(enemies));
        EXPECT_EQ(TargetIndex(u, enemies), c.chosen) << c.xs.size() << " enemies";
        EXPECT_FALSE(u.nav->isFighting);
        if (c.chosen) EXPECT_EQ(u.stat->currentTarget.get(), enemies[*c.chosen].object);
        else EXPECT_FALSE(u.stat->currentTarget);
    }
}

TEST_F(UnitNavigatorTest, TheReachGrowsWithTheTargetsAgentRadius) {
    const struct {
        float radius;
        float reach;  // own range 3, squared 9
    } cases[] = {{0, 9}, {1, 10}, {2, 9 + 5.656854f}, {0.5f, 9 + 0.1767767f}};
    // What is added to the squared range is the radius to the power 2.5: radius 2 gives 9 + 5.657,
    // radius 0.5 gives 9 + 0.177. It is not the square of range plus radius, which would be 25 for
    // radius 2.
    for (const auto& c : cases) {
        TestUnit u = Chooser(Type::Swordsman, 3);
        std::vector<TestUnit> enemies = EnemiesAt({5});
        enemies[0].agent->radius = c.radius;
        Frames(1);
        u.nav->UpdateTarget(ListOf(enemies));
        EXPECT_EQ(u.nav->compensateAttackRange, c.radius);
        EXPECT_NEAR(u.nav->attackRange, c.reach, 1e-4) << "radius " << c.radius;
    }
}

// The chooser first takes the enemy at 10 (alone in the list), then looks at the whole list.
struct RetargetCase {
    const char* what;
    Type type;
    float range;
    std::vector<float> others;
    std::optional<size_t> chosen;  // index into `others`, or the first target kept
};

TEST_F(UnitNavigatorTest, RetargetingOfMeleeUnitsAndArchers) {
    // Swordsmen ignore an enemy at 3 although it is nearer than the target at 10, because it is
    // out of reach. The one at 1.2 counts as in reach with range 1, thanks to the slack. Archers
    // need no reach to switch: 6 beats 10 even with a range of 3.
    const RetargetCase cases[] = {
        {"a melee unit keeps chasing while nobody is within reach", Type::Swordsman, 1, {6, 3, -8}, std::nullopt},
        {"a melee unit switches to the one within reach", Type::Swordsman, 1, {6, 1.2f, -8}, 1},
        {"reach has half a unit of slack", Type::Spearman, 1, {1.25f}, 0},
        {"an archer switches to the nearest of the nearer ones", Type::Archer, 3, {8, 6, 12, -7}, 1},
        {"an archer keeps the target when none is nearer", Type::Archer, 3, {12, -11}, std::nullopt},
    };
    for (const RetargetCase& c : cases) {
        TestUnit u = Chooser(c.type, c.range);
        std::vector<TestUnit> first = EnemiesAt({10});
        std::vector<TestUnit> others = EnemiesAt(c.others);
        Frames(1);
        // With one enemy in the list the choice is forced, so each row starts with the target at
        // 10.
        u.nav->UpdateTarget(ListOf(first));
        ASSERT_EQ(u.nav->targetNav.get(), first[0].nav) << c.what;

        // The present target stays in the list, so keeping it is a choice and not a lack of
        // others.
        std::vector<Ref<UnitNavigator>> all = ListOf(first);
        for (const TestUnit& o : others) all.push_back(o.nav);
        u.nav->UpdateTarget(all);
        if (c.chosen) {
            EXPECT_EQ(TargetIndex(u, others), c.chosen) << c.what;
            EXPECT_EQ(u.stat->currentTarget.get(), others[*c.chosen].object) << c.what;
        } else {
            EXPECT_EQ(u.nav->targetNav.get(), first[0].nav) << c.what;
        }
    }
}

// The target at 2.5 lies within the range of 3, so even enemies at 0.5 and 1 do not draw the unit
// away. This holds for melee units and archers alike.
TEST_F(UnitNavigatorTest, AUnitWithItsTargetInReachKeepsIt) {
    for (Type type : {Type::Swordsman, Type::Archer}) {
        TestUnit u = Chooser(type, 3);
        std::vector<TestUnit> first = EnemiesAt({2.5f});
        std::vector<TestUnit> others = EnemiesAt({0.5f, -1});
        Frames(1);
        u.nav->UpdateTarget(ListOf(first));
        std::vector<Ref<UnitNavigator>> all = ListOf(first);
        for (const TestUnit& o : others) all.push_back(o.nav);
        u.nav->UpdateTarget(all);
        EXPECT_EQ(u.nav->targetNav.get(), first[0].nav) << Name(type);
    }
}

// All three newcomers are within reach, and the test accepts any of them. It only rules out
// staying with the enemy at 10.
TEST_F(UnitNavigatorTest, AMeleeUnitPicksAmongSeveralInReach) {
    TestUnit u = Chooser(Type::Swordsman, 1);
    std::vector<TestUnit> first = EnemiesAt({10});
    std::vector<TestUnit> near = EnemiesAt({1, -1, 0.5f});
    Frames(1);
    u.nav->UpdateTarget(ListOf(first));
    std::vector<Ref<UnitNavigator>> all = ListOf(first);
    for (const TestUnit& o : near) all.push_back(o.nav);
    u.nav->UpdateTarget(all);
    EXPECT_TRUE(TargetIndex(u, near).has_value());
    EXPECT_FALSE(u.nav->isFighting);
}

TEST_F(UnitNavigatorTest, TheTargetDistanceIsRefreshedEverySecondFrame) {
    TestUnit u = Chooser(Type::Swordsman);
    std::vector<TestUnit> enemies = EnemiesAt({10});
    Frames(1);
    u.nav->UpdateTarget(ListOf(enemies));
    // BattleStart is not called here, so the agent and the battle flag are switched on by hand.
    u.agent->SetEnabled(true);
    rule_->battleStarted = true;
    Frames(1);
    EXPECT_EQ(u.nav->targetDistance, 100);
    // The target moves right after a refresh. The next frame still reports the old 100, and the
    // one after it 25, which is 5 squared.
    enemies[0].object->transform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(u.nav->targetDistance, 100);
    Frames(1);
    EXPECT_EQ(u.nav->targetDistance, 25);
}

// --- Orders -----------------------------------------------------------------------

TEST_F(UnitNavigatorTest, BattleStartWakesTheAgentAndTheTrigger) {
    TestUnit u = MakeUnit(Type::Swordsman, Faction::Ally, {.attackRange = 2, .moveSpeed = 1.5f});
    Frames(1);
    EXPECT_FALSE(u.agent->enabled()) << "units stand still until the battle starts";
    u.nav->BattleStart();
    EXPECT_TRUE(u.agent->enabled());
    EXPECT_TRUE(u.nav->triggerCollider->enabled());
    // The agent's speed is four times the unit's move speed, 1.5 · 4 = 6, while the attack range
    // is squared, 2 · 2 = 4.
    EXPECT_EQ(u.agent->speed, 6);
    EXPECT_EQ(u.nav->attackRange, 4);

    u.nav->ChangeAgentSpeed(0.5f);
    EXPECT_EQ(u.agent->speed, 3);
    // The factor applies to the range already squared: 4 · 2 = 8. Doubling the range before
    // squaring would give 16.
    u.nav->ChangeAttackRange(2);
    EXPECT_EQ(u.nav->attackRange, 8);
}

TEST_F(UnitNavigatorTest, MovementOrdersAreLoggedWhenAsked) {
    TestUnit u = MakeUnit(Type::Swordsman, Faction::Ally);
    u.nav->EnableAgentMovement(false);
    EXPECT_TRUE(u.agent->isStopped);
    EXPECT_EQ(log_.Count("40"), 0);
    u.nav->debuglog = true;
    u.nav->EnableAgentMovement(true);
    EXPECT_FALSE(u.agent->isStopped);
    // One start and one stop with the flag on add one entry each. The stop made before the flag
    // was set has left none.
    u.nav->EnableAgentMovement(false);
    EXPECT_EQ(log_.Count("50"), 1);
    EXPECT_EQ(log_.Count("40"), 1);
}

// --- On the map -------------------------------------------------------------------

class UnitNavigatorMapTest : public UnitNavigatorTest {
protected:
    // The ground is laid before a test makes its first unit, so units are placed on a map that
    // exists.
    void SetUp() override { Ground(); }
};

TEST_F(UnitNavigatorMapTest, TheFirstSearchComesAfterAShortRandomDelay) {
    TestUnit ally = MakeUnit(Type::Swordsman, Faction::Ally, {}, {0, 0, -10});
    TestUnit enemy = MakeUnit(Type::Swordsman, Faction::Enemy, {}, {0, 0, 10});
    Frames(1);
    StartBattle();
    // Five frames are too short for the first search, and 0.4 seconds more are enough whatever the
    // random delay turns out to be.
    Frames(5);
    EXPECT_FALSE(ally.nav->targetNav);
    Seconds(0.4);
    EXPECT_EQ(ally.nav->targetNav.get(), enemy.nav);
    EXPECT_EQ(enemy.nav->targetNav.get(), ally.nav);
}

TEST_F(UnitNavigatorMapTest, UnitsWalkToEachOtherFightAndTheSurvivorStops) {
    // A reach of 2.5 m: the walk aims up to 2 m beside the target.
    TestUnit ally = MakeUnit(Type::Swordsman, Faction::Ally,
                             {.lives = 200, .attack = 30, .attackRange = 2.5f, .moveSpeed = 1}, {0, 0, -8});
    // The numbers decide the winner: the enemy has 60 lives against an attack of 30, the ally 200
    // against an attack of 5.
    TestUnit enemy = MakeUnit(Type::Swordsman, Faction::Enemy,
                              {.lives = 60, .attack = 5, .attackRange = 2.5f, .moveSpeed = 1}, {0, 0, 8});
    Frames(1);
    StartBattle();
    Seconds(1);
    EXPECT_FALSE(ally.nav->isFighting);
    EXPECT_FALSE(ally.agent->isStopped);
    EXPECT_EQ(ally.animation->currentAnimation, Anim::Running);
    EXPECT_GT(ally.object->transform().position().z, -8) << "walking towards the enemy";

    bool fought = false;
    // The loop ends at the enemy's death or after 1200 frames, so a fight that never comes fails
    // the test instead of hanging it.
    for (int i = 0; i < 60 * 20 && !enemy.stat->dead; ++i) {
        Frames(1);
        if (ally.nav->isFighting) {
            fought = true;
            EXPECT_TRUE(ally.agent->isStopped);
            EXPECT_EQ(ally.animation->currentAnimation, Anim::Attack);
        }
    }
    ASSERT_TRUE(enemy.stat->dead);
    // The checks inside the loop run only while the ally fights, so this makes sure they ran at
    // all.
    EXPECT_TRUE(fought);
    EXPECT_LT(ally.stat->lives, 200);
    Frames(2);
    EXPECT_FALSE(ally.nav->targetNav) << "nobody left to choose";
    EXPECT_FALSE(ally.nav->isFighting);
}

TEST_F(UnitNavigatorMapTest, ATargetThatDiesIsReplacedAtOnce) {
    TestUnit ally = MakeUnit(Type::Swordsman, Faction::Ally, {}, {0, 0, 0});
    TestUnit near = MakeUnit(Type::Swordsman, Faction::Enemy, {}, {0, 0, 6});
    TestUnit far = MakeUnit(Type::Swordsman, Faction::Enemy, {}, {0, 0, 20});
    Frames(1);
    StartBattle();
    // Half a second is past the random delay of the first search, so the nearer enemy has been
    // chosen by now.
    Seconds(0.5);
    ASSERT_EQ(ally.nav->targetNav.get(), near.nav);
    near.stat->TakeDamage(1000, 1, 1, false, UnitStat::DamageType::Skill);
    // A single frame is allowed, so the new target cannot come from waiting for a later periodic
    // search.
    Frames(1);
    EXPECT_EQ(ally.nav->targetNav.get(), far.nav);
    EXPECT_EQ(ally.stat->currentTarget.get(), far.object);
}

TEST_F(UnitNavigatorMapTest, WithNobodyToFightAUnitStandsStill) {
    TestUnit ally = MakeUnit(Type::Swordsman, Faction::Ally, {}, {3, 0, 3});
    Frames(1);
    StartBattle();
    Seconds(2);
    EXPECT_FALSE(ally.nav->targetNav);
    EXPECT_FALSE(ally.nav->isFighting);
    // Without a target the distance is infinite, so it can never compare as within reach.
    EXPECT_TRUE(std::isinf(ally.nav->targetDistance));
    EXPECT_NEAR(ally.object->transform().position().x, 3, 0.05);
    EXPECT_NEAR(ally.object->transform().position().z, 3, 0.05);
}

TEST_F(UnitNavigatorMapTest, AStunnedUnitKeepsItsOrdersAndACasterStandsStill) {
    TestUnit ally = MakeUnit(Type::Swordsman, Faction::Ally, {}, {0, 0, -30});
    TestUnit enemy = MakeUnit(Type::Swordsman, Faction::Enemy, {}, {0, 0, 30});
    Frames(1);
    StartBattle();
    Seconds(1);
    ASSERT_FALSE(ally.agent->isStopped);
    // The destination is the witness for orders: the enemy keeps walking, so a fresh order would
    // aim at another point.
    const glm::vec3 goal = ally.agent->destination();
    ally.ai->TakeStun(1);
    Seconds(0.5);
    EXPECT_FALSE(ally.agent->isStopped);
    EXPECT_EQ(ally.agent->destination(), goal) << "no new orders while stunned";
    // By now 1.1 seconds have passed since the stun of 1 second, so orders come again.
    Seconds(0.6);
    EXPECT_NE(ally.agent->destination(), goal);

    ally.nav->isUsingSkill = true;
    Frames(1);
    EXPECT_TRUE(ally.agent->isStopped);
    EXPECT_EQ(enemy.nav->targetNav.get(), ally.nav);
}

TEST_F(UnitNavigatorMapTest, TheBattleEndPlaysTheResultAndStopsEveryone) {
    TestUnit ally = MakeUnit(Type::Swordsman, Faction::Ally, {}, {0, 0, -10});
    TestUnit enemy = MakeUnit(Type::Swordsman, Faction::Enemy, {}, {0, 0, 10});
    Frames(1);
    StartBattle();
    Seconds(1);
    rule_->BattleEnded(true);
    // Both agents are stopped by the call itself, as no frame has run since.
    EXPECT_TRUE(ally.agent->isStopped);
    EXPECT_TRUE(enemy.agent->isStopped);
    Seconds(1);  // braking
    // The position is taken only after braking, so the comparison measures new movement and not
    // the slide to a halt.
    const glm::vec3 at = ally.object->transform().position();
    Seconds(2);
    EXPECT_NEAR(glm::distance(ally.object->transform().position(), at), 0, 0.05) << "no more orders";
    EXPECT_TRUE(ally.agent->isStopped);
}

} // namespace
} // namespace korvath

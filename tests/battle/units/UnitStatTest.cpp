// A unit's statistics: initialisation from the tables, the damage formula,
// type counters, skill levels, the death sequence and hero-skill effects.

#include "battle/units/UnitStat.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/units/ShowDamageEffect.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/DataAlbum.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataSkillChangedTiming.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/text/TextMesh.h"
#include "battle/support/BattleFixture.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;
using DamageType = UnitStat::DamageType;
using test::TestUnit;
using test::UnitSetup;

// The tests make units with MakeUnit, let a frame pass so that initialisation runs, then call
// UnitStat methods directly and read its fields. What a hit or a death does beyond the unit itself
// is read from the inherited rule_, tally_ and log_.
class UnitStatTest : public test::BattleTest {
protected:
    // An enemy that has had its first frame, so its own initialisation is done.
    TestUnit Target(Type type = Type::Swordsman, UnitSetup setup = {}) {
        TestUnit u = MakeUnit(type, Faction::Enemy, setup);
        // Initialisation resets the multipliers and debuffs, so a test must set these after this
        // frame. Lives and other base values go in through the setup, which is applied before it.
        Frames(1);
        return u;
    }
};

// --- Initialisation -----------------------------------------------------------

TEST_F(UnitStatTest, AnAllyFightsAtItsAlbumLevelWithTheTableStatisticsAndThreeSkills) {
    // The tables and the album have to be in place before the unit's first frame, because that is
    // when an ally looks up its level and its record.
    auto table = std::make_shared<ServerDataUnitStat>();
    ServerDataUnitStat::unitStatStruct record;
    record.unitID = 101;
    record.hp = 200;
    record.atk = 30;
    record.def = 4;
    record.atkSpd = 1.5f;
    record.atkRange = 2;
    record.moveSpd = 3;
    record.unitPower = 77;
    record.animationDelay = 0.25f;
    record.skillCount = 3;
    record.skillActiveID = 11;
    record.skillPassive_1ID = 12;
    record.skillPassive_2ID = 13;
    table->unitStatList.push_back(record);
    ServerDataProcessor::serverDataUnitStat = table;
    ServerDataProcessor::serverDataSkillChangedTiming = std::make_shared<ServerDataSkillChangedTiming>();
    UserDataProcessor::dataAlbum = std::make_shared<DataAlbum>();
    // The album holds unit 101 at level 12, and this is where the ally's level comes from: the
    // setup passes just the identifier.
    UserDataProcessor::dataAlbum->AddUnit(101, 12);

    TestUnit ally = MakeUnit(Type::Swordsman, Faction::Ally, {.unitID = 101});
    Frames(1);
    const UnitStat& s = *ally.stat;
    // The expected lives and attack come from the table's own scaling to level 12, so this test
    // checks that the unit uses the scaled record and does not repeat the growth formula.
    const ServerDataUnitStat::unitStatStruct scaled = table->GetUnitStat(101, 12);
    // A default-built timing table gives the expected skill levels. The first argument of its
    // readers is the record's skillCount, 3, and the second is the unit level, 12.
    const ServerDataSkillChangedTiming timing;

    EXPECT_EQ(s.level, 12);
    EXPECT_EQ(s.unitPower, 77);
    EXPECT_EQ(s.maxLives, scaled.hp);
    EXPECT_EQ(s.lives, scaled.hp);
    EXPECT_EQ(s.attack, float(scaled.atk));
    EXPECT_EQ(s.defense, 4);
    EXPECT_EQ(s.attackSpeed, 1.5f);
    EXPECT_EQ(s.moveSpeed, 3);
    EXPECT_EQ(s.attackRange, 4) << "held as the square of the table's range";
    EXPECT_EQ(s.animationDelay, 0.25f);
    EXPECT_EQ(s.attackTag, "Enemy");
    // The size is asserted, not just expected, because the lines below index the list. The active
    // skill comes first, then the two passives in table order.
    ASSERT_EQ(s.skillDetailList.size(), 3u);
    EXPECT_TRUE(s.skillDetailList[0].isActive);
    EXPECT_EQ(s.skillDetailList[0].skillId, 11);
    EXPECT_EQ(s.skillDetailList[0].skillLevel, timing.ReadActiveSkillLevel(3, 12));
    EXPECT_FALSE(s.skillDetailList[1].isActive);
    EXPECT_EQ(s.skillDetailList[1].skillId, 12);
    EXPECT_EQ(s.skillDetailList[1].skillLevel, timing.ReadPassiveSkill_1Level(3, 12));
    EXPECT_EQ(s.skillDetailList[2].skillId, 13);
    EXPECT_EQ(s.skillDetailList[2].skillLevel, timing.ReadPassiveSkill_2Level(3, 12));
}

TEST_F(UnitStatTest, EnemiesBuildingsAndDailyTargetsKeepTheirOwnBaseValues) {
    ServerDataProcessor::serverDataUnitStat = std::make_shared<ServerDataUnitStat>();  // would give the miss record
    // The range is squared for an enemy as well: the 5 given here is read back as 25.
    TestUnit enemy = MakeUnit(Type::Archer, Faction::Enemy, {.lives = 80, .attackRange = 5});
    // The building is an ally without a record in the table, yet it keeps its 300 lives, so its
    // type and not its side decides that the table is left alone.
    TestUnit building = MakeUnit(Type::Building, Faction::Ally, {.lives = 300});
    TestUnit daily = MakeUnit(Type::DailyObject, Faction::Enemy, {.lives = 100});
    // This has to happen between creation and the first frame. Initialisation then copies maxLives
    // into lives, so the 900 replaces the 100 of the setup.
    daily.stat->maxLives = 900;  // set on the daily target's template
    Frames(1);

    EXPECT_EQ(enemy.stat->maxLives, 80);
    EXPECT_EQ(enemy.stat->attackRange, 25);
    EXPECT_EQ(enemy.stat->attackTag, "Knight");
    EXPECT_TRUE(enemy.stat->skillDetailList.empty());
    EXPECT_EQ(building.stat->maxLives, 300);
    EXPECT_EQ(daily.stat->maxLives, 900);
    EXPECT_EQ(daily.stat->lives, 900);
}

TEST_F(UnitStatTest, InitialisationResetsTheMultipliersAndDebuffs) {
    TestUnit u = Target();
    UnitStat& s = *u.stat;
    // Each field gets a value different from its default, since the unit has already been
    // initialised once and an untouched field would pass without being reset.
    s.criticalDamage = 4;
    s.counterBuff = 0.5f;
    s.skillCounterBuff = 2;
    s.damageBuff = 3;
    s.dodgeDamage = 0;
    s.onceParry = true;
    s.debuffList[2] = -30;
    s.ValueInitialization();
    EXPECT_EQ(s.criticalDamage, 1.5f);
    EXPECT_EQ(s.counterBuff, 1);
    EXPECT_EQ(s.skillCounterBuff, 0);
    EXPECT_EQ(s.damageBuff, 1);
    EXPECT_EQ(s.dodgeDamage, 1);
    EXPECT_FALSE(s.onceParry);
    EXPECT_EQ(s.debuffList[2], 0);
}

TEST_F(UnitStatTest, ChangeFactionSetsTheTagOfTheOtherSide) {
    TestUnit u = Target();
    // The unit starts as an enemy, so going to Ally first makes the tag really change. The tag
    // names the side to attack: allies look for "Enemy", enemies for "Knight".
    u.stat->ChangeFaction(Faction::Ally);
    EXPECT_EQ(u.stat->attackTag, "Enemy");
    u.stat->ChangeFaction(Faction::Enemy);
    EXPECT_EQ(u.stat->unitFaction, Faction::Enemy);
    EXPECT_EQ(u.stat->attackTag, "Knight");
}

// --- Skill levels -------------------------------------------------------------

TEST_F(UnitStatTest, ReadSkillLevelMatchesKindAndIdentifierAndWarnsOnAMiss) {
    TestUnit u = Target();
    // The entries are isActive, skillId and skillLevel. Identifier 7 is there as an active and as
    // a passive skill, so a lookup by identifier alone would return 3 for both.
    u.stat->skillDetailList = {{true, 7, 3}, {false, 7, 2}, {false, 8, -1}};
    EXPECT_EQ(u.stat->ReadSkillLevel(true, 7), 3);
    EXPECT_EQ(u.stat->ReadSkillLevel(false, 7), 2);
    // A stored level of -1 is returned as it stands and counts as found, so no warning is logged.
    // A miss returns 0 instead.
    EXPECT_EQ(u.stat->ReadSkillLevel(false, 8), -1);
    EXPECT_FALSE(log_.Contains("cannot find skill"));

    // Identifier 8 exists, but as a passive skill, so asking for an active 8 is a miss.
    EXPECT_EQ(u.stat->ReadSkillLevel(true, 8), 0);
    EXPECT_EQ(log_.Count("Unit stat read skill level: cannot find skill: 8 isActive skill: True"), 1);
    EXPECT_EQ(u.stat->ReadSkillLevel(false, 9), 0);
    EXPECT_EQ(log_.Count("Unit stat read skill level: cannot find skill: 9 isActive skill: False"), 1);
}

// --- The damage formula -------------------------------------------------------

struct DamageCase {
    const char* what;
    float takedamage;
    float counter;
    float criticalMultiplier;
    bool critical;
    float terrain, parry, debug, dodge, damageBuff;
    // Lives taken from the 1000 the unit starts with, after the floor of 5 has been applied.
    float lost;
};

TEST_F(UnitStatTest, TheDamageFormula) {
    // For "every multiplier applies" the product is 10 x 2 x 1.5 x 2 x 0.5 x 1.5 = 45. In the last
    // row 10 x 0.5 x 0.5 gives 2.5, which the floor lifts to 5. The floor also turns a complete
    // dodge, with its factor of 0, into a loss of 5.
    const DamageCase cases[] = {
        {"a raw 1 still takes 5", 1, 1, 1, false, 1, 1, 1, 1, 1, 5},
        {"a dodged hit takes 5", 100, 1, 1, false, 1, 1, 1, 0, 1, 5},
        {"a multiplier of a non-critical hit is ignored", 20, 1, 2, false, 1, 1, 1, 1, 1, 20},
        {"a critical multiplier below 1 counts as 1", 20, 1, 0.8f, true, 1, 1, 1, 1, 1, 20},
        {"a critical hit multiplies", 20, 1, 2, true, 1, 1, 1, 1, 1, 40},
        {"every multiplier applies", 10, 1.5f, 2, true, 2, 0.5f, 1, 1, 1.5f, 45},
        {"a small product is raised to 5", 10, 0.5f, 1, false, 1, 0.5f, 1, 1, 1, 5},
    };
    for (const DamageCase& c : cases) {
        // Each case gets a fresh unit, so no multiplier carries over from the row before, and 1000
        // lives keep the hit from killing it.
        TestUnit u = Target(Type::Swordsman, {.lives = 1000});
        UnitStat& s = *u.stat;
        s.terrainBuff = c.terrain;
        s.parryDamage = c.parry;
        s.debugDamage = c.debug;
        s.dodgeDamage = c.dodge;
        s.damageBuff = c.damageBuff;
        s.TakeDamage(c.takedamage, c.counter, c.criticalMultiplier, c.critical, DamageType::Swordsman);
        EXPECT_EQ(s.lives, 1000 - c.lost) << c.what;
        // The flag follows the critical argument of the hit even when the unit survives, and also
        // when the critical multiplier was below 1 and added nothing.
        EXPECT_EQ(s.takeCriticalHitDead, c.critical) << c.what;
        EXPECT_FALSE(s.dead) << c.what;
    }
}

TEST_F(UnitStatTest, TheFactorsAreMultipliedInTheFormulasOrder) {
    // Float products differ by order; any other order of these factors gives another float.
    TestUnit u = Target(Type::Swordsman, {.lives = 1000});
    u.stat->terrainBuff = 2.3f;
    u.stat->parryDamage = 0.3f;
    u.stat->debugDamage = 1.3f;
    u.stat->damageBuff = 1.1f;
    u.stat->TakeDamage(13, 0.7f, 1.7f, true, DamageType::Swordsman);
    // The logged damage is compared, not the lives: near 985 a float moves in steps of about
    // 0.00006, so the subtraction would round away the last digits that tell one order from
    // another. The plain 1 in the product is dodgeDamage.
    EXPECT_TRUE(log_.Contains("/Final Damage: 15.26425 /")) << "13 x 1.7 x 0.7 x 2.3 x 0.3 x 1.3 x 1 x 1.1";
}

TEST_F(UnitStatTest, TheTakenCounterBonusAddsOnlyForItsDamageType) {
    TestUnit u = Target(Type::Swordsman, {.lives = 1000});
    u.stat->takeDamageType = DamageType::Archer;
    // The bonus is added to the counter before multiplying: 20 x (1 + 0.5) = 30, which leaves 970.
    // The Rider hit does not match takeDamageType and takes the plain 20.
    u.stat->skillTakeCounterBuff = 0.5f;
    u.stat->TakeDamage(20, 1, 1, false, DamageType::Archer);
    EXPECT_EQ(u.stat->lives, 970);
    u.stat->TakeDamage(20, 1, 1, false, DamageType::Rider);
    EXPECT_EQ(u.stat->lives, 950);
}

TEST_F(UnitStatTest, EveryHitLogsItsBreakdown) {
    TestUnit u = Target(Type::Swordsman, {.lives = 1000});
    u.stat->parryDamage = 0.5f;
    // The final damage is 10 x 2 x 1.5 x 0.5 = 15. The whole line is matched as one text, so the
    // order of the factors, the separators and whole numbers without decimals all belong to the
    // format.
    u.stat->TakeDamage(10, 1.5f, 2, true, DamageType::Archer);
    EXPECT_EQ(log_.Count("Faction: Enemy /Final Damage: 15 /DamageType: Archer /takedamage: 10 "
                         "/takeCriticalDamage: 2 /CounterBuff: 1.5 /TerrainBuff: 1 /ParryDamage: 0.5 "
                         "/DebugDamage: 1 /DodgeDamage: 1 /DamageBuff: 1"),
              1);
}

TEST_F(UnitStatTest, ADodgeLastsDodgeTimePlusOneHits) {
    TestUnit u = Target(Type::Swordsman, {.lives = 1000});
    UnitStat& s = *u.stat;
    // The first hit finds 1 and counts it down to 0 with the dodge still on. The second finds 0,
    // is still dodged, and puts dodgeDamage back to 1 afterwards. The third takes its full 50.
    s.dodgeTime = 1;
    s.dodgeDamage = 0;
    s.TakeDamage(50, 1, 1, false, DamageType::Swordsman);
    EXPECT_EQ(s.dodgeTime, 0);
    EXPECT_EQ(s.dodgeDamage, 0);
    s.TakeDamage(50, 1, 1, false, DamageType::Swordsman);
    EXPECT_EQ(s.dodgeDamage, 1);
    s.TakeDamage(50, 1, 1, false, DamageType::Swordsman);
    EXPECT_EQ(s.lives, 1000 - 5 - 5 - 50);
}

TEST_F(UnitStatTest, AOneTimeParryEndsWithTheNextHit) {
    TestUnit u = Target(Type::Swordsman, {.lives = 1000});
    u.stat->parryDamage = 0.5f;
    u.stat->onceParry = true;
    // The parry factor is used before it is cleared: this hit costs 40 x 0.5 = 20, and the next
    // costs 40 because parryDamage is back at 1.
    u.stat->TakeDamage(40, 1, 1, false, DamageType::Swordsman);
    u.stat->TakeDamage(40, 1, 1, false, DamageType::Swordsman);
    EXPECT_EQ(u.stat->lives, 1000 - 20 - 40);
    EXPECT_FALSE(u.stat->onceParry);
}

// --- Type counters ------------------------------------------------------------

struct CounterCase {
    Type attacker;
    Type target;
    int32_t targetID;
    float before;
    float after;
};

TEST_F(UnitStatTest, TheCounterTableAndItsUnmatchedRows) {
    // The spearman's row against a shield starts at 1.5 and must end at 1: that pair is a real row
    // that writes 1, unlike the unmatched pairs further down, which write nothing.
    const CounterCase cases[] = {
        {Type::Swordsman, Type::Shield, 0, 1, 1.5f},
        {Type::Spearman, Type::Shield, 0, 1.5f, 1},
        {Type::Spearman, Type::Rider, 0, 1, 1.5f},
        {Type::Rider, Type::Shield, 0, 1, 1.3f},
        {Type::Rider, Type::Swordsman, 0, 1, 1.5f},
        {Type::Archer, Type::Shield, 0, 1, 0.5f},
        {Type::Archer, Type::Spearman, 0, 1, 1.5f},
        {Type::Archer, Type::DailyObject, 904, 1, 1.3f},
        {Type::Archer, Type::DailyObject, 901, 1, 0.65f},
        {Type::Shield, Type::DailyObject, 903, 1, 1.8f},
        {Type::Rider, Type::DailyObject, 903, 1, 1.8f},
        // No row matches: the value set against an earlier target stays.
        {Type::Archer, Type::Swordsman, 0, 0.5f, 0.5f},
        {Type::Archer, Type::DailyObject, 903, 0.5f, 0.5f},
        {Type::Swordsman, Type::DailyObject, 901, 1.5f, 1.5f},
        {Type::Hero, Type::Shield, 0, 1, 1},
        {Type::Siege, Type::Rider, 0, 1, 1},
        {Type::Building, Type::Shield, 0, 1, 1},
    };
    for (const CounterCase& c : cases) {
        TestUnit attacker = MakeUnit(c.attacker, Faction::Ally);
        TestUnit target = MakeUnit(c.target, Faction::Enemy, {.unitID = c.targetID});
        Frames(1);
        // Set after the frame, because initialisation puts counterBuff back to 1 and would hide
        // whether an unmatched pair keeps its old value.
        attacker.stat->counterBuff = c.before;
        // CounterBuff() takes the opponent from currentTarget. No frame runs between this line and
        // the call, so the pair under test stays as it is set here.
        attacker.stat->currentTarget = target.object;
        attacker.stat->CounterBuff();
        EXPECT_EQ(attacker.stat->counterBuff, c.after)
            << Name(c.attacker) << " against " << Name(c.target) << " " << c.targetID;
    }
}

// --- Death ----------------------------------------------------------------------

TEST_F(UnitStatTest, TheKnockAwayForceTable) {
    // The force depends on who dies and on the kind of the killing damage, so it can be asked for
    // without a unit. Arrows throw less than the other damage checked here: 25000 against 40000
    // for a rider, 30000 against 50000 for the rest.
    EXPECT_EQ(UnitStat::DeadFlyForce(Type::Rider, DamageType::Archer), 25000);
    EXPECT_EQ(UnitStat::DeadFlyForce(Type::Rider, DamageType::Swordsman), 40000);
    EXPECT_EQ(UnitStat::DeadFlyForce(Type::Rider, DamageType::Skill), 40000);
    EXPECT_EQ(UnitStat::DeadFlyForce(Type::Swordsman, DamageType::Archer), 30000);
    EXPECT_EQ(UnitStat::DeadFlyForce(Type::Hero, DamageType::Spearman), 50000);
    // A charge gets a force here too. That a unit killed by one is not thrown is decided elsewhere
    // in the death sequence, not by this table.
    EXPECT_EQ(UnitStat::DeadFlyForce(Type::Archer, DamageType::RiderRush), 50000);
}

TEST_F(UnitStatTest, AUnitDiesOnceIsReportedAndGoesThreeSecondsLater) {
    TestUnit enemy = Target(Type::Swordsman, {.lives = 10});
    // A Ref tests false once its object is destroyed, which is how the removal is observed at the
    // end.
    Ref<GameObject> object = enemy.object;
    enemy.stat->TakeDamage(20, 1, 1, false, DamageType::Swordsman);
    // The second hit lands on a dead unit. It lowers the lives from -10 to -30 but must not run
    // the death again, so the kill tallies below stay at 1.
    enemy.stat->TakeDamage(20, 1, 1, false, DamageType::Swordsman);

    EXPECT_TRUE(enemy.stat->dead);
    EXPECT_EQ(enemy.stat->lives, -30) << "later hits still count";
    // The unit leaves the enemy list inside the killing call, with no frame in between, while its
    // object stays for the dying animation.
    EXPECT_TRUE(rule_->enemyList.empty());
    EXPECT_EQ(tally_->killEnemyUnit_All, 1);
    EXPECT_EQ(tally_->killEnemyUnit_Swordsman, 1);
    EXPECT_FALSE(enemy.agent->enabled());
    EXPECT_TRUE(enemy.animation->isDying);

    // The two waits enclose the three seconds: still there at 2.9, gone at 3.1.
    Seconds(2.9);
    EXPECT_TRUE(object);
    Seconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(UnitStatTest, ALockedUnitCannotDie) {
    TestUnit u = Target(Type::Swordsman, {.lives = 10});
    // The lock prevents the death, not the damage: the lives drop to -90 and the unit stays in the
    // enemy list.
    u.stat->lockHP = true;
    u.stat->TakeDamage(100, 1, 1, false, DamageType::Swordsman);
    EXPECT_LT(u.stat->lives, 0);
    EXPECT_FALSE(u.stat->dead);
    EXPECT_EQ(rule_->enemyList.size(), 1u);
}

struct KnockAwayCase {
    Type dying;
    DamageType killedBy;
    // Whether the body is handed over to physics when the unit dies.
    bool thrown;
};

TEST_F(UnitStatTest, TheDeathKnockAwayExceptAfterACharge) {
    const KnockAwayCase cases[] = {
        {Type::Rider, DamageType::Archer, true},
        {Type::Swordsman, DamageType::Spearman, true},
        {Type::Swordsman, DamageType::RiderRush, false},
    };
    for (const KnockAwayCase& c : cases) {
        TestUnit u = Target(c.dying, {.lives = 10});
        Ref<GameObject> object = u.object;
        u.stat->TakeDamage(50, 1, 1, false, c.killedBy);
        // A thrown unit needs a body that is no longer kinematic and a capsule that is still
        // enabled, so that physics can move it. After a charge the body stays kinematic and the
        // capsule is switched off.
        EXPECT_EQ(u.body->isKinematic, !c.thrown) << Name(c.dying) << " by " << Name(c.killedBy);
        EXPECT_EQ(u.capsule->enabled(), c.thrown) << Name(c.dying) << " by " << Name(c.killedBy);
        Seconds(3.1);
        EXPECT_FALSE(object) << "removed either way";
    }
}

TEST_F(UnitStatTest, AKillingCriticalThrowsTheUnitBackwards) {
    TestUnit u = Target(Type::Swordsman, {.lives = 10});
    // Without gravity, the upward speed checked below does not shrink between the hit and the
    // reading.
    u.body->useGravity = false;
    u.stat->TakeDamage(50, 1, 2, true, DamageType::Swordsman);
    EXPECT_TRUE(u.stat->takeCriticalHitDead);
    Frames(2);
    EXPECT_LT(u.body->velocity().z, 0) << "forward is +z: the unit flies backwards";
    EXPECT_GT(u.body->velocity().y, 0);
}

TEST_F(UnitStatTest, AnEnemyDeathShowsTheFinalDamageAndAnAllyDeathNothing) {
    // The label starts inactive and damage_text refers to it by name, so the effect has to find a
    // child that is not active.
    auto prefab = Prefab::Parse(
        nlohmann::json::parse(R"({ "name": "DeadEffect",
            "components": [ { "type": "ShowDamageEffect", "damage_text": "Label" } ],
            "children": [ { "name": "Label", "active": false, "components": [ { "type": "TextMesh" } ] } ] })"),
        "test");
    ASSERT_TRUE(prefab);
    // The library name carries the prefix "Effect_", while the entry in EffectDict is the bare
    // name.
    PrefabLibrary::Current().Add("Effect_DeadEffect", std::move(prefab));
    unitList_->EffectDict[UnitList::EffectType::DeadEffect] = "DeadEffect";

    // The ally has to die before the enemy does: afterwards an effect object would exist, and
    // finding none would no longer prove anything.
    TestUnit ally = MakeUnit(Type::Swordsman, Faction::Ally, {.lives = 10});
    Frames(1);
    ally.stat->TakeDamage(30, 1, 1, false, DamageType::Swordsman);
    EXPECT_EQ(GameObject::FindObjectOfType<ShowDamageEffect>(), nullptr);

    TestUnit enemy = Target(Type::Swordsman, {.lives = 10});
    enemy.stat->TakeDamage(30, 1.5f, 1, false, DamageType::Swordsman);
    Ref<ShowDamageEffect> shown = GameObject::FindObjectOfType<ShowDamageEffect>();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->damage_text);
    // The text is the final damage of the killing hit, 30 x 1.5 = 45, and neither the raw 30 nor
    // the 10 lives that were left.
    EXPECT_EQ(shown->damage_text->text, "45");
    Seconds(1.1);
    EXPECT_FALSE(shown);
}

TEST_F(UnitStatTest, DailyTargetsReportTheirDamageAndOnlyTheTreeFalls) {
    TestUnit tree = MakeUnit(Type::DailyObject, Faction::Enemy, {.lives = 100, .unitID = 901});
    // Raised before the first frame, so the tree fights with 200 lives while the 100 of its setup
    // remains the divisor of the coin formula: 200 x (200 / 100) = 400.
    tree.stat->maxLives = 200;
    TestUnit dummy = MakeUnit(Type::DailyObject, Faction::Enemy, {.lives = 100, .unitID = 902});
    dummy.stat->maxLives = 50;
    Frames(1);
    Ref<GameObject> treeObject = tree.object;
    Ref<GameObject> dummyObject = dummy.object;

    // The tally adds what each hit finally does, as whole numbers: 5 from the floor plus 12 gives
    // 17.
    tree.stat->TakeDamage(1, 1, 1, false, DamageType::Archer);    // counts as 5
    tree.stat->TakeDamage(12.7f, 1, 1, false, DamageType::Archer);  // truncated to 12
    EXPECT_EQ(tally_->dailyEXP_damage, 17);
    tree.stat->TakeDamage(500, 1, 1, false, DamageType::Archer);
    EXPECT_TRUE(tree.stat->dead);
    EXPECT_EQ(tally_->dailyCoin_damage, 400) << "maxLives x (maxLives / tempLives)";
    EXPECT_FALSE(tree.body->isKinematic) << "the tree is felled";

    dummy.stat->TakeDamage(500, 1, 1, false, DamageType::Swordsman);
    EXPECT_TRUE(dummy.stat->dead);
    EXPECT_TRUE(rule_->enemyList.empty());
    // The dummy's death leaves the coin amount at the tree's 400, although it died in the same
    // way.
    EXPECT_EQ(tally_->dailyCoin_damage, 400);

    // The felled tree stays longer than the three seconds of an ordinary unit: it is there at 4
    // and gone at 5.2.
    Seconds(4);
    EXPECT_TRUE(treeObject);
    Seconds(1.2);
    EXPECT_FALSE(treeObject);
    EXPECT_TRUE(dummyObject) << "other daily targets stay, dead";
}

// --- Hero-skill effects ---------------------------------------------------------

TEST_F(UnitStatTest, ADamageSpellHitsOnceAsASkill) {
    TestUnit u = Target(Type::Swordsman, {.lives = 100});
    // With Skill as the matching type, the bonus of 1 doubles the counter: 30 x (1 + 1) = 60,
    // leaving 40. A hit of another damage type would have left 70.
    u.stat->takeDamageType = DamageType::Skill;
    u.stat->skillTakeCounterBuff = 1;
    u.stat->HittedDamageSkill(30, Hero::damageType::InstantDamage, 2);
    EXPECT_EQ(u.stat->lives, 40);
    // Waiting shows that an instant spell neither repeats nor gives the lives back.
    Seconds(3);
    EXPECT_EQ(u.stat->lives, 40);
}

struct BuffCase {
    Hero::buffType type;
    float value;
    // A pointer to the member that the buff changes, so that one loop can read a different field
    // for each row.
    float UnitStat::*field;
    float during;
    float after;
};

TEST_F(UnitStatTest, TimedBuffsApplyAndRevert) {
    using B = Hero::buffType;
    // Most values are percentages of the current value: 20 turns an attack of 10 into 12. Attack
    // speed goes the other way, where 100 halves 2 to 1. Critical chance and critical damage are
    // added as they are, so 1.5 + 0.5 = 2. The attack range keeps its square, 3 x 3 = 9,
    // throughout.
    const BuffCase cases[] = {
        {B::Attack, 20, &UnitStat::attack, 12, 10},
        {B::Attack, -50, &UnitStat::attack, 5, 10},
        {B::Defense, 50, &UnitStat::defense, 6, 4},
        {B::HP, 20, &UnitStat::maxLives, 120, 100},
        {B::AttackSpeed, 100, &UnitStat::attackSpeed, 1, 2},
        {B::MovementSpeed, 50, &UnitStat::moveSpeed, 3, 2},
        {B::AttackRange, 50, &UnitStat::attackRange, 9, 9},
        {B::CriticalChance, 10, &UnitStat::criticalRange, 10, 0},
        {B::CriticalDamage, 0.5f, &UnitStat::criticalDamage, 2, 1.5f},
        {B::DamageReduction, -20, &UnitStat::parryDamage, 0.8f, 1},
        {B::LifeSteal, 10, &UnitStat::isLifeSteal, 0.1f, 0},
        {B::DamageBuff, 30, &UnitStat::damageBuff, 1.3f, 1},
    };
    for (const BuffCase& c : cases) {
        TestUnit u = Target(Type::Swordsman,
                            {.lives = 100, .attack = 10, .defense = 4, .attackSpeed = 2, .attackRange = 3, .moveSpeed = 2});
        // The third argument is the duration: the field is read after 1 second, inside the 2, and
        // again after 2.1, when it must be back.
        u.stat->HittedBuffSkill(c.value, c.type, 2, 1);
        Seconds(1);
        // Compared with a tolerance, since values such as 0.8 and 1.3 come from float arithmetic
        // on percentages.
        EXPECT_FLOAT_EQ(u.stat->*c.field, c.during) << Name(c.type);
        Seconds(1.1);
        EXPECT_FLOAT_EQ(u.stat->*c.field, c.after) << Name(c.type);
    }
}

TEST_F(UnitStatTest, AMovementBuffRefreshesTheAgentSpeed) {
    TestUnit u = Target(Type::Swordsman, {.moveSpeed = 2});
    u.stat->HittedBuffSkill(50, Hero::buffType::MovementSpeed, 1, 1);
    // The agent runs at four times moveSpeed: 2 raised by 50 percent is 3, giving 12, and 2 gives
    // 8 again. It is checked without a frame, so the buff must pass the new speed on at once.
    EXPECT_EQ(u.agent->speed, 12);
    Seconds(1.1);
    EXPECT_EQ(u.agent->speed, 8);
}

TEST_F(UnitStatTest, HealingStunAndHealingOverTimeAreNotReverted) {
    TestUnit u = Target(Type::Swordsman, {.lives = 100});
    // The lives are lowered first so that the healing has room below the maximum of 100.
    u.stat->lives = 20;
    u.stat->HittedBuffSkill(15, Hero::buffType::Healing, 5, 1);
    EXPECT_EQ(u.stat->lives, 35);
    u.stat->HittedBuffSkill(1, Hero::buffType::Stun, 5, 1);
    EXPECT_TRUE(u.stat->isStun);
    // Three seconds at an interval of one give three heals. The first comes at once, taking 35 to
    // 45, and the next two end at 65.
    u.stat->HittedBuffSkill(10, Hero::buffType::ContinuousHealing, 3, 1);
    EXPECT_EQ(u.stat->lives, 45);
    Seconds(1.1);
    EXPECT_FALSE(u.stat->isStun) << "stunned for `value` seconds";
    // By now 6.1 seconds have passed, longer than the 5 given to the instant healing, so its 15
    // would be gone if it were reverted like a timed buff.
    Seconds(5);
    EXPECT_EQ(u.stat->lives, 65);
}

} // namespace
} // namespace korvath

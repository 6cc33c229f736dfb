// The referee of a battle: the five rules' outcomes, arming, deaths and the
// navigation settings it makes on creation.

#include "battle/stage/GameRule.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/hud/UIManager.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/LevelEditor.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "platform/nav/NavWorld.h"
#include "shell/AudioPlayer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;

// One battle scene's manager object (stage setup first, as the scene builds
// it) and two army folders of bare units: the rule's view of a battle.
struct Battle {
    // All these pointers are borrowed. The manager's tree owns the components, folders and units,
    // and a killed unit stays in allies or enemies because Kill does not destroy it.
    GameObject* manager;
    BattleFlow* flow;
    LevelEditor* stage;
    GameRule* rule;
    UIManager* hud;
    BattleEndData* endData;
    std::vector<UnitStat*> allies, enemies;

    // Time and target default to values for the rules that do not use them. They must be written
    // before the first frame, when the rule reads its settings.
    Battle(const std::string& gamerule, int32_t time = 0, const std::string& target = "") {
        manager = &GameObject::Create("GameManager");
        flow = &manager->AddComponent<BattleFlow>();
        stage = &manager->AddComponent<LevelEditor>();
        rule = &manager->AddComponent<GameRule>();
        hud = &manager->AddComponent<UIManager>();
        endData = &manager->AddComponent<BattleEndData>();
        stage->allyFolder = &GameObject::Create("AllyFolder", &manager->transform());
        stage->enemyFolder = &GameObject::Create("EnemyFolder", &manager->transform());
        // Stage setup has run before the rule's first frame.
        stage->gamerule = gamerule;
        stage->time = time;
        stage->target = target;
    }
    // Destroys at once because several tests build one Battle per case in a loop, and the next
    // scene must not meet the previous one. The folders are children of the manager, so the units
    // go with it.
    ~Battle() { DestroyImmediate(*manager); }

    static UnitStat& Unit(GameObject& folder, Type type) {
        // The two parts of a unit the rule reads; they wake together.
        GameObject& object = GameObject::Create("Unit", &folder.transform());
        // Inactive while it is put together, so that the type is already set when the statistics
        // wake.
        object.SetActive(false);
        auto& stat = object.AddComponent<UnitStat>();
        stat.myType = type;
        object.AddComponent<UnitNavigator>();
        object.SetActive(true);
        return stat;
    }
    void AddAllies(int n, Type type = Type::Swordsman) {
        for (int i = 0; i < n; ++i) allies.push_back(&Unit(*stage->allyFolder, type));
    }
    void AddEnemies(int n, Type type = Type::Swordsman) {
        for (int i = 0; i < n; ++i) enemies.push_back(&Unit(*stage->enemyFolder, type));
    }
    // Tests keep a unit's statistics, while the rule's army lists hold navigators; this leads from
    // one to the other for comparisons.
    static UnitNavigator* Nav(UnitStat* u) { return u->GetComponent<UnitNavigator>(); }

    // The HUD's start sequence.
    void Arm() {
        // The lists come first because the counts are taken from them. The flow's flag comes last:
        // it is what lets the rule begin judging.
        rule->UpdateUnitList();
        rule->UnitNumber();
        rule->BattleStart();
        flow->battleStart = true;
    }
    void Kill(UnitStat& unit) {
        // The flag and the report are separate steps. Reporting takes the unit off the army list
        // and refreshes the counts; the unit itself is still there with dead set.
        unit.dead = true;
        rule->UnitGroupDead(unit);
    }
    // No frame passes between the kills, so the rule first sees the result with the whole group
    // gone.
    void KillAll(const std::vector<UnitStat*>& units) {
        for (UnitStat* u : units) Kill(*u);
    }
    // Either flag ends a battle, and both can be set by the same frame, so callers that care about
    // the outcome check them one by one.
    bool ended() const { return rule->vectory || rule->defeat; }
};

class GameRuleTest : public test::WorldTest {
protected:
    // Steps frames until `done` holds or the limit passes; the frames taken.
    template <class Pred>
    int FramesUntil(Pred done, int limit) {
        // The condition is tested before the first step, so the result is 0 if it already holds.
        // Reaching the limit does not fail by itself; callers must check the state afterwards.
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

// No frame is stepped here: the settings and the shared instance have to be in place as soon as
// the component exists.
TEST_F(GameRuleTest, CreationSetsTheNavigationBudget) {
    Battle b("eliminate");
    EXPECT_FLOAT_EQ(NavWorld::Current().avoidancePredictionTime(), 0.5f);
    EXPECT_EQ(NavWorld::Current().pathfindingIterationsPerFrame(), 5000);
    EXPECT_EQ(GameRule::instance.get(), b.rule);
}

TEST_F(GameRuleTest, TheFirstFrameTakesTheTimeLimitOfTheTimedRules) {
    struct Case {
        const char* rule;
        int32_t maxTime;
        bool dailyMode;
    };
    const Case cases[] = {
        {"timer", 40, false},     {"daily_coin", 40, true},  {"daily_exp", 40, true},
        {"eliminate", 0, false},  {"killTarget", 0, false},
    };
    // All cases are given 40 seconds, so a maxTime of 0 shows that the untimed rules ignore the
    // stage's time. nowTime still equals the full limit because the clock does not run before the
    // battle is armed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Battle b(c.rule, 40);
        Frames(1);
        EXPECT_EQ(b.rule->maxTime, c.maxTime);
        EXPECT_FLOAT_EQ(b.rule->nowTime, float(c.maxTime));
        EXPECT_EQ(b.rule->dailyMode, c.dailyMode);
        EXPECT_EQ(b.rule->levelEditor.get(), b.stage);
        EXPECT_EQ(b.rule->battleFlow.get(), b.flow);
    }
}

TEST_F(GameRuleTest, ArmingTakesTheArmiesInHierarchyOrder) {
    Battle b("eliminate");
    b.AddAllies(2, Type::Archer);
    b.AddAllies(1, Type::Hero);
    b.AddEnemies(2);
    // Soldiers of a formation that is not shown do not fight.
    GameObject& hidden = GameObject::Create("Formation2", &b.stage->enemyFolder->transform());
    // The enemy folder now holds three units, but the hidden one must be missing from both the
    // list and the counts, which stay at 2.
    Battle::Unit(hidden, Type::Swordsman);
    hidden.SetActive(false);
    Frames(1);
    b.Arm();

    ASSERT_EQ(b.rule->allyList.size(), 3u);
    ASSERT_EQ(b.rule->enemyList.size(), 2u);
    for (size_t i = 0; i < b.allies.size(); ++i) EXPECT_EQ(b.rule->allyList[i].get(), Battle::Nav(b.allies[i]));
    for (size_t i = 0; i < b.enemies.size(); ++i) EXPECT_EQ(b.rule->enemyList[i].get(), Battle::Nav(b.enemies[i]));
    EXPECT_EQ(b.rule->allyUnitNumber, 3);
    EXPECT_EQ(b.rule->allyUnitMaxNumber, 3);
    EXPECT_EQ(b.rule->enemyUnitNumber, 2);
    EXPECT_EQ(b.rule->enemyUnitMaxNumber, 2);
    EXPECT_TRUE(b.rule->battleStarted);
    // Arming also hands the ally list to the end data, with the units counted by type: two archers
    // and one hero make up the three.
    EXPECT_EQ(b.endData->useAllyUnit_All, b.rule->allyList);
    EXPECT_EQ(b.endData->useAllyUnit_Archer, 2);
    EXPECT_EQ(b.endData->useAllyUnit_Hero, 1);
}

TEST_F(GameRuleTest, DailyCoinArmingZeroesOnlyTheEnemyCount) {
    Battle b("daily_coin", 45);
    b.AddAllies(2);
    b.AddEnemies(1);
    Frames(1);
    // The daily level registers its targets itself; the folder is not read again.
    UnitNavigator* target = Battle::Nav(b.enemies[0]);
    // Two entries for the folder's single unit: reading the folder again would bring the size down
    // to 1, so a size of 2 proves the list was left alone. The allies are still read from their
    // folder.
    b.rule->enemyList = {target, target};
    // Four different numbers make every write visible. After the two calls 7, 8 and 6 stand and
    // only the 5 has become 0.
    b.rule->allyUnitNumber = 7;
    b.rule->allyUnitMaxNumber = 8;
    b.rule->enemyUnitNumber = 5;
    b.rule->enemyUnitMaxNumber = 6;
    b.rule->UpdateUnitList();
    b.rule->UnitNumber();
    EXPECT_EQ(b.rule->allyList.size(), 2u);
    EXPECT_EQ(b.rule->enemyList.size(), 2u);
    EXPECT_EQ(b.rule->allyUnitNumber, 7);
    EXPECT_EQ(b.rule->allyUnitMaxNumber, 8);
    EXPECT_EQ(b.rule->enemyUnitNumber, 0);
    EXPECT_EQ(b.rule->enemyUnitMaxNumber, 6);
}

TEST_F(GameRuleTest, EachRuleEndsTheBattleByItsOwnCondition) {
    struct Case {
        const char* name;
        const char* rule;
        bool killAllies, killEnemies;
        bool vectory, defeat;
    };
    const Case cases[] = {
        {"eliminate: enemies gone", "eliminate", false, true, true, false},
        {"eliminate: allies gone", "eliminate", true, false, false, true},
        {"eliminate: both gone in one frame", "eliminate", true, true, true, true},
        {"eliminate: both alive", "eliminate", false, false, false, false},
        {"timer: enemies gone in time", "timer", false, true, true, false},
        {"timer: allies gone", "timer", true, false, false, true},
        {"timer: both gone in one frame", "timer", true, true, true, true},
        {"daily_coin: no survivors is no loss", "daily_coin", true, true, false, false},
        {"daily_exp: no survivors is no loss", "daily_exp", true, true, false, false},
        {"unknown rule never ends", "conquer", true, true, false, false},
    };
    // Three quiet frames come first, so a rule that ends too early is caught before the kills. The
    // kills of both sides then fall between two frames, and a single frame has to give the
    // verdict. Thirty seconds keep the clock out of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b(c.rule, 30);
        b.AddAllies(2);
        b.AddEnemies(2);
        Frames(1);
        b.Arm();
        Frames(3);
        ASSERT_FALSE(b.ended());
        if (c.killAllies) b.KillAll(b.allies);
        if (c.killEnemies) b.KillAll(b.enemies);
        Frames(1);
        EXPECT_EQ(b.rule->vectory, c.vectory);
        EXPECT_EQ(b.rule->defeat, c.defeat);
        // The rule lowers battleStarted itself when it reaches an outcome and leaves it up
        // otherwise.
        EXPECT_EQ(b.rule->battleStarted, !b.ended());
    }
}

TEST_F(GameRuleTest, BothOutcomesInOneFrameEndTheBattleAsWonThenAsLost) {
    // A player without sounds names each end sting it is asked for, in order.
    GameObject& audio = GameObject::Create("AudioPlayer");
    // Kept inactive until loadContentSounds is off, as the player would otherwise wake with the
    // setting still on.
    audio.SetActive(false);
    audio.AddComponent<AudioPlayer>().loadContentSounds = false;
    audio.SetActive(true);

    Battle b("eliminate");
    b.AddAllies(1);
    b.AddEnemies(1);
    Frames(1);
    b.Arm();
    Frames(1);
    b.Kill(*b.allies[0]);
    b.Kill(*b.enemies[0]);
    Frames(1);
    EXPECT_TRUE(b.rule->vectory);
    EXPECT_TRUE(b.rule->defeat);
    // The log line is the test's only view of the order of sounds. This prefix must match the
    // player's message to the letter; what follows it is the clip's name.
    const std::string missing = "AudioPlayer does not have audio clip(name) to playOneShot: ";
    std::vector<std::string> stings;
    for (const auto& line : log_.lines())
        if (line.text.starts_with(missing)) stings.push_back(line.text.substr(missing.size()));
    // The win is judged first with its two stings, then the loss with one; the first outcome does
    // not stop the second in the same frame.
    EXPECT_EQ(stings, (std::vector<std::string>{"battlewin", "battlewin2", "battlelose"}));
    Frames(5);
    EXPECT_EQ(log_.Count(missing + "battlelose"), 1) << "an ended battle is not evaluated again";
}

TEST_F(GameRuleTest, TheRuleWaitsForTheHudToStartTheBattle) {
    Battle b("eliminate");
    b.AddAllies(1);
    Frames(1);
    // Arm is written out here without its last step, the flow's flag. With no enemies the win
    // condition already holds, so five frames without an end can only be due to that flag.
    b.rule->UpdateUnitList();
    b.rule->UnitNumber();
    b.rule->BattleStart();
    Frames(5);
    EXPECT_FALSE(b.ended()) << "no enemies, but the HUD has not started";
    b.flow->battleStart = true;
    Frames(1);
    EXPECT_TRUE(b.rule->vectory);
}

TEST_F(GameRuleTest, DailyRulesWinWhenTheTimeRunsOut) {
    for (const char* rule : {"daily_coin", "daily_exp"}) {
        SCOPED_TRACE(rule);
        Battle b(rule, 1);
        b.AddAllies(1);
        Frames(1);
        b.Arm();
        b.rule->allyUnitNumber = 0;  // no survivors
        // At 60 frames a second, frame 61 takes the clock from about 0 to below it and frame 62
        // ends the battle. The tolerance of one allows for rounding in the repeated subtraction.
        const int frames = FramesUntil([&] { return b.ended(); }, 200);
        EXPECT_TRUE(b.rule->vectory);
        EXPECT_FALSE(b.rule->defeat);
        // One second of frames brings the clock below 0, the next frame ends it.
        EXPECT_NEAR(frames, 62, 1);
    }
}

TEST_F(GameRuleTest, TimerDefeatComesTheFrameAfterTheClockRunsOutEvenIfTheEnemiesDieThen) {
    Battle b("timer", 1);
    b.AddAllies(1);
    b.AddEnemies(2);
    Frames(1);
    b.Arm();
    // Stops in the gap between the clock running out and the rule acting on it. Killing the
    // enemies there must not turn the defeat, since the expired clock is what the next frame
    // judges.
    FramesUntil([&] { return b.rule->nowTime < 0; }, 200);
    ASSERT_LT(b.rule->nowTime, 0);
    ASSERT_FALSE(b.ended());
    b.KillAll(b.enemies);
    Frames(1);
    EXPECT_TRUE(b.rule->defeat);
    EXPECT_FALSE(b.rule->vectory);
}

TEST_F(GameRuleTest, TimerIsWonByTheLastKillWhileTimeIsLeft) {
    Battle b("timer", 1);
    b.AddAllies(1);
    b.AddEnemies(1);
    Frames(1);
    b.Arm();
    // The last frame with time left: the next step takes the clock below 0.
    FramesUntil([&] { return b.rule->nowTime - 1.0f / 60 < 0; }, 200);
    ASSERT_GE(b.rule->nowTime, 0);
    b.KillAll(b.enemies);
    Frames(1);
    EXPECT_TRUE(b.rule->vectory);
    EXPECT_FALSE(b.rule->defeat);
}

// Of the four enemies only numbers 0 and 3 match the target type, and they are listed in folder
// order. Enemy 2 is never killed, so this rule wins with an ordinary enemy still standing.
TEST_F(GameRuleTest, KillTargetWinsWhenEveryKeyTargetIsDead) {
    Battle b("killTarget", 0, "Hero");
    b.AddAllies(1);
    b.AddEnemies(1, Type::Hero);
    b.AddEnemies(2, Type::Swordsman);
    b.AddEnemies(1, Type::Hero);
    Frames(1);
    b.Arm();
    EXPECT_EQ(b.rule->targetType, "Hero");
    ASSERT_EQ(b.rule->targetGroupList.size(), 2u);
    EXPECT_EQ(b.rule->targetGroupList[0].get(), b.enemies[0]);
    EXPECT_EQ(b.rule->targetGroupList[1].get(), b.enemies[3]);

    b.Kill(*b.enemies[1]);
    b.Kill(*b.enemies[3]);
    // Two frames instead of one give the rule time to drop the dead target before the test insists
    // that the battle goes on.
    Frames(2);
    EXPECT_FALSE(b.ended()) << "one key target still stands";
    b.Kill(*b.enemies[0]);
    Frames(1);
    EXPECT_TRUE(b.rule->vectory);
    EXPECT_FALSE(b.rule->defeat);
}

TEST_F(GameRuleTest, KillTargetRemovesADeadTargetBehindAnotherOneFrameLater) {
    Battle b("killTarget", 0, "Hero");
    b.AddAllies(1);
    b.AddEnemies(3, Type::Hero);
    Frames(1);
    b.Arm();
    ASSERT_EQ(b.rule->targetGroupList.size(), 3u);
    b.Kill(*b.enemies[0]);
    b.Kill(*b.enemies[1]);
    b.Kill(*b.enemies[2]);
    // In the first frame slot 0 is removed and the second hero moves into it; the pass goes on to
    // slot 1, which now holds the third hero, and removes that. One dead target is left, and the
    // second frame clears it and brings the win.
    const std::vector<size_t> sizes = {1, 0};  // after each frame: [1] slid into slot 0 and waits
    for (size_t want : sizes) {
        Frames(1);
        EXPECT_EQ(b.rule->targetGroupList.size(), want);
    }
    EXPECT_TRUE(b.rule->vectory);
}

TEST_F(GameRuleTest, KillTargetWithAnUnmatchedTypeWinsAtOnce) {
    for (const char* target : {"Siege", "hero", ""}) {
        // None of these names matches the two heroes; "hero" fails on its small letter alone. With
        // no key target listed the rule finds nothing left to kill and wins in the first frame.
        SCOPED_TRACE(target);
        Battle b("killTarget", 0, target);
        b.AddAllies(1);
        b.AddEnemies(2, Type::Hero);
        Frames(1);
        b.Arm();
        EXPECT_TRUE(b.rule->targetGroupList.empty());
        Frames(1);
        EXPECT_TRUE(b.rule->vectory);
    }
}

TEST_F(GameRuleTest, TutorialAddsTheEliminationCheckToAnyRule) {
    Battle b("killTarget", 0, "Hero");
    b.rule->tutorial = true;
    b.AddAllies(1);
    b.AddEnemies(1, Type::Hero);
    Frames(1);
    b.Arm();
    // The killTarget rule by itself could not win here because its hero is alive, so the victory
    // must come from the extra elimination check, which goes by the count and not by living units.
    b.rule->enemyUnitNumber = 0;  // a target still lives, but no enemy is counted
    Frames(1);
    EXPECT_TRUE(b.rule->vectory);
}

TEST_F(GameRuleTest, UnitGroupDeadDropsTheUnitFromItsSideAndRefreshesTheCounts) {
    Battle b("eliminate");
    b.AddAllies(2);
    b.AddEnemies(2, Type::Rider);
    // Placed under the manager and outside both army folders, so arming never puts it on a list.
    UnitStat& stranger = Battle::Unit(*b.manager, Type::Archer);
    Frames(1);
    b.Arm();
    struct Step {
        UnitStat* dying;
        int32_t allies, enemies, kills;
    };
    // The numbers build up from row to row. An ally's death adds no kill, and the repeated report
    // of enemy 1 changes nothing because the unit has already left its list.
    const Step steps[] = {
        {b.allies[0], 1, 2, 0},
        {b.enemies[1], 1, 1, 1},
        {&stranger, 1, 1, 1},  // in neither list: the counts are still refreshed
        {b.enemies[1], 1, 1, 1},  // a second report finds it in no list
    };
    for (const Step& s : steps) {
        // Since 99 is written before every report, the expected values can only come from counting
        // the lists anew; subtracting one would give 98.
        b.rule->allyUnitNumber = b.rule->enemyUnitNumber = 99;  // a tower changed them meanwhile
        b.rule->UnitGroupDead(*s.dying);
        EXPECT_EQ(b.rule->allyUnitNumber, s.allies);
        EXPECT_EQ(b.rule->enemyUnitNumber, s.enemies);
        EXPECT_EQ(b.endData->killEnemyUnit_All, s.kills);
    }
    // The kill counter by type rises once although this rider was reported twice, as it goes along
    // with the removal from the list.
    EXPECT_EQ(b.endData->killEnemyUnit_Rider, 1);
    EXPECT_EQ(b.rule->enemyList[0].get(), Battle::Nav(b.enemies[0]));
}

} // namespace
} // namespace korvath

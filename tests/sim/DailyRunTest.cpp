// Both daily levels played headless from the real content: the battle ends by
// time in victory, the level's damage is counted and paid, an entry is used.

#include "sim/DailyRun.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <gtest/gtest.h>

#include "app/GamePlayScene.h"
#include "battle/stage/LevelEditor.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// The keys are the report's labels together with their colon and space, so a search for one
// matches the label and not the same word elsewhere.
struct DailyCase {
    GameMode mode;
    const char* damageKey;
    const char* rewardKey;
    double seconds;  // the rule's time limit
};

// GoogleTest finds this by argument-dependent lookup and prints a readable name in place of raw
// bytes when a case fails.
void PrintTo(const DailyCase& c, std::ostream* out) { *out << (c.mode == GameMode::DailyCoin ? "coin" : "exp"); }

class DailyRunTest : public test::WorldTest, public ::testing::WithParamInterface<DailyCase> {
protected:
    // The content and the play scene have to be in place before a run starts, so the constructor
    // sets them up ahead of the test body.
    DailyRunTest() {
        UseContent(KORVATH_SOURCE_CONTENT_DIR);
        GamePlayScene::Register();
    }
};

TEST_P(DailyRunTest, TheSavesArmyPlaysToTheEndByTimeAndIsPaidForItsDamage) {
    const DailyCase& c = GetParam();
    DailyRun run(c.mode);
    std::string error;
    ASSERT_TRUE(run.Play(error)) << error;
    const std::string report = run.Report();
    EXPECT_EQ(run.outcome(), "victory") << report;
    // The battle may end up to half a second off the limit, which leaves room for whole frames.
    EXPECT_NEAR(run.battleSeconds(), c.seconds, 0.5) << report;
    EXPECT_GT(run.damage(), 0) << report;
    EXPECT_GT(run.reward(), 0) << report;
    EXPECT_EQ(run.entriesLeft(), 2) << "a new save's three free entries, one used";
    for (const char* key : {"outcome: ", "battle_seconds: ", c.damageKey, c.rewardKey, "entries_left: 2\n"})
        EXPECT_NE(report.find(key), std::string::npos) << key << " in\n" << report;
}

// One parameter set for each daily mode, with time limits of 45 and 30 seconds. The last argument
// names the tests Coin and EXP.
INSTANTIATE_TEST_SUITE_P(Modes, DailyRunTest,
                         ::testing::Values(DailyCase{GameMode::DailyCoin, "dailyCoin_damage: ", "coins: ", 45},
                                           DailyCase{GameMode::DailyEXP, "dailyEXP_damage: ", "exp: ", 30}),
                         [](const auto& info) { return info.param.mode == GameMode::DailyCoin ? "Coin" : "EXP"; });

class DailyRunRefusalTest : public test::WorldTest {};

// The save leaves one explore entry but no training entry, so the run must look at the count that
// belongs to its own mode.
TEST_F(DailyRunRefusalTest, NoEntriesAndNoPassesLeftIsRefusedBeforeTheLevelOpens) {
    UseContent(KORVATH_SOURCE_CONTENT_DIR);
    GamePlayScene::Register();
    std::filesystem::create_directories(data_.path() / "Saves");
    // The stream is a temporary, so the file is written out and closed at the end of the
    // statement, before the run reads it.
    std::ofstream(data_.path() / "Saves" / "DataEvents.json")
        << R"({"lastDailyEventsRefreshTime":"","exploreDailyEntryTimes":1,"trainingDailyEntryTimes":0})";
    DailyRun run(GameMode::DailyEXP);
    std::string error;
    EXPECT_FALSE(run.Play(error));
    EXPECT_EQ(error, "no training entries or passes left");
    // The refusal comes before the level is opened, so no level editor may exist afterwards.
    EXPECT_EQ(LevelEditor::instance.get(), nullptr);
}

} // namespace
} // namespace korvath

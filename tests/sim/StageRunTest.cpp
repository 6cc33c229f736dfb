/*
 * Exercises the army file parser and whole stage runs. The parser test feeds a table of texts
 * through one temporary file, while the run tests play a StageRun on the source content package.
 * They compare the run's report or error with what is expected, and two of them also look at the
 * saved progress. The fixture's constructor loads the content, so it is in place before a test
 * body starts.
 */
#include "sim/StageRun.h"

#include <fstream>

#include <gtest/gtest.h>

#include "app/GamePlayScene.h"
#include "battle/stage/LevelEditor.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/DataUser.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataUnitStat.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

TEST(StageArmyFileTest, ReadsTileUnitPairsAndNamesTheBadLine) {
    struct Case {
        const char* text;
        std::vector<StageDeployment> army;  // empty with `bad`: refused
        bool bad = false;
    };
    // The tile range is probed at both ends: 1 and 30 are accepted, 0 and 31 are refused. An empty
    // text is a valid army with no squads, not an error.
    const Case cases[] = {
        {"1 101\n2 201\n", {{1, 101}, {2, 201}}},
        {"# front row\n\n 3   401 \n30 602", {{3, 401}, {30, 602}}},
        {"", {}},
        {"0 101\n", {}, true},
        {"31 101\n", {}, true},
        {"1\n", {}, true},
        {"1 10a1\n", {}, true},
        {"1 101 7\n", {}, true},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        const auto file = folder.path() / "army.txt";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // ReadArmyFile opens the file.
        std::ofstream(file) << c.text;
        std::string error;
        auto army = StageRun::ReadArmyFile(file, error);
        if (c.bad) {
            EXPECT_FALSE(army) << c.text;
            EXPECT_NE(error.find("army.txt:"), std::string::npos) << error;
        } else {
            // ASSERT leaves the test on failure, so the dereference below is not reached without
            // an army.
            ASSERT_TRUE(army) << c.text << ": " << error;
            EXPECT_EQ(*army, c.army) << c.text;
        }
    }
}

class StageRunTest : public test::WorldTest {
protected:
    StageRunTest() {
        UseContent(KORVATH_SOURCE_CONTENT_DIR);
        GamePlayScene::Register();
    }
};

TEST_F(StageRunTest, AutoArmyWinsTheFirstStageAndTheSaveAdvances) {
    StageRun run({});
    std::string error;
    ASSERT_TRUE(run.Play(error)) << error;
    const std::string report = run.Report();
    EXPECT_EQ(run.outcome(), "victory") << report;
    EXPECT_NE(report.find("stage: -24\n"), std::string::npos) << report;
    EXPECT_NE(report.find("stage_progress: -23\n"), std::string::npos) << report;
    // The first stage is number -24, so one win moves the save to -23.
    EXPECT_EQ(UserDataProcessor::dataUser->stageProgress, -23);
    // The auto army keeps to the stage's limits.
    const LevelEditor& stage = *LevelEditor::instance;
    EXPECT_GT(run.armyCost(), 0);
    EXPECT_LE(run.armyCost(), stage.maxCost);
    EXPECT_LE(stage.nowUnitNum, stage.maxUnitNum);
}

TEST_F(StageRunTest, AStartTheChecksRefuseIsReportedWithItsMessage) {
    // Far more squads than the first stage's cost allows.
    StageRunOptions options;
    // The option must hold a vector before the loop can push through it.
    options.army = std::vector<StageDeployment>{};
    for (int tile : GamePlayScene::TapOrder()) options.army->push_back({tile, 101});
    StageRun run(std::move(options));
    std::string error;
    EXPECT_FALSE(run.Play(error));
    EXPECT_NE(error.find("Out of Cost!"), std::string::npos) << error;
    // A refused start must leave the progress where it was.
    EXPECT_EQ(UserDataProcessor::dataUser->stageProgress, -24);
}

TEST_F(StageRunTest, AStageThatIsNotInTheTableIsRefused) {
    StageRunOptions options;
    options.stage = 999;
    StageRun run(std::move(options));
    std::string error;
    EXPECT_FALSE(run.Play(error));
    EXPECT_NE(error.find("999"), std::string::npos) << error;

}

} // namespace
} // namespace korvath

/*
 * Checks the squad-list parser on its own, then plays whole duels through PlayDuel, which builds a
 * new world per call and returns either the report or a setup failure as plain text. The duel
 * tests look only at that text. Setup has to succeed before a frame is stepped and the battle
 * started, so a refused army comes back before any fighting.
 */
#include "app/Duel.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

TEST(DuelSpecTest, ReadsSquadListsAndRefusesMalformedOnes) {
    struct Case {
        const char* text;
        std::vector<DuelSquad> squads;  // empty: refused
    };
    // In "401@5x2" the number after @ fills the second field and the one after x the third, giving
    // {401, 5, 2}. Left out, they come back as nullopt and 1.
    const Case cases[] = {
        {"101", {{101, std::nullopt, 1}}},
        {"101x4,401@5x2,602@3", {{101, std::nullopt, 4}, {401, 5, 2}, {602, 3, 1}}},
        {"", {}},
        {"101,", {}},
        {"x3", {}},
        {"101x0", {}},
        {"101@", {}},
        {"101@-2", {}},
        {"10a1", {}},
        {"101x2x3", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto parsed = DuelSpec::Parse(c.text, error);
        if (c.squads.empty()) {
            EXPECT_FALSE(parsed) << c.text;
            EXPECT_FALSE(error.empty()) << c.text;
        } else {
            // ASSERT ends the test here, because the next line dereferences the result.
            ASSERT_TRUE(parsed) << c.text << ": " << error;
            EXPECT_EQ(*parsed, c.squads) << c.text;
        }
    }
}

// One duel in a world of its own, as the command runs it.
std::string PlayDuel(uint32_t seed, DuelOptions options) {
    // Declared before the world, so it is destroyed after it and the folder outlives its user.
    test::TempFolder data;
    LogCapture quiet;  // every hit logs a line
    WorldOptions worldOptions;
    worldOptions.dataDir = data.path();
    worldOptions.seed = seed;
    worldOptions.contentDir = KORVATH_SOURCE_CONTENT_DIR;
    World world(worldOptions);
    Duel duel(std::move(options));
    std::string error;
    if (!duel.Setup(error)) return "setup failed: " + error;
    world.StepFrames(1);
    duel.StartBattle();
    duel.RunToEnd();
    return duel.Report();
}

DuelOptions SmallDuel() {
    DuelOptions options;
    options.allies = {{101, std::nullopt, 2}};
    options.enemies = {{101, std::nullopt, 1}};
    return options;
}

TEST(DuelTest, ASeedReplaysTheSameBattleAndAnotherSeedAnother) {
    const std::string first = PlayDuel(7, SmallDuel());
    ASSERT_NE(first.find("outcome: victory"), std::string::npos) << first;
    EXPECT_NE(first.find("killEnemyUnit_All: 9"), std::string::npos) << first;
    EXPECT_NE(first.find("useAllyUnit_Swordsman: 18"), std::string::npos) << first;
    EXPECT_EQ(PlayDuel(7, SmallDuel()), first);
    const std::string other = PlayDuel(8, SmallDuel());
    // Only the text from the hash on is compared, so a difference in earlier lines would not
    // count.
    EXPECT_NE(other.substr(other.find("hash:")), first.substr(first.find("hash:")));
}

TEST(DuelTest, UnknownUnitsAndOverfullArmiesAreRefused) {
    DuelOptions unknown = SmallDuel();
    unknown.enemies = {{999, std::nullopt, 1}};
    EXPECT_EQ(PlayDuel(1, unknown), "setup failed: enemy 999: no such unit in the unit table");

    DuelOptions tooMany = SmallDuel();
    // A single entry with a count of 31 is one over the limit: squads are counted, not list
    // entries.
    tooMany.allies = {{101, std::nullopt, 31}};
    EXPECT_EQ(PlayDuel(1, tooMany), "setup failed: more ally squads than the 30 deployment tiles");
}

TEST(DuelTest, TheTimerRuleLosesWhenTheEnemyOutlastsTheLimit) {
    DuelOptions options;
    options.allies = {{401, std::nullopt, 1}};
    options.enemies = {{501, 10, 4}};
    options.rule = "timer";
    options.time = 5;
    const std::string report = PlayDuel(3, options);
    EXPECT_NE(report.find("outcome: defeat"), std::string::npos) << report;
    EXPECT_NE(report.find("battleLose: 1"), std::string::npos) << report;
}

} // namespace
} // namespace korvath

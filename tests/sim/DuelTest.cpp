/*
 * Plays duels between squads without a display and judges them by their text report. Squad lists
 * go through the parser first; then PlayDuel builds a new world for a seed, sets up the duel,
 * steps one frame, starts the battle and runs it to its end. Tests compare whole reports or search
 * them for outcome and counter lines. Since a world is never shared between duels, two runs differ
 * just by their seed and options.
 */
#include "sim/Duel.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/skills/Hero.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// A squad is a unit number, then an optional @ with a second number, then an optional x with a
// count that defaults to 1. So 401@5x2 reads as 401, 5 and 2. One bad entry refuses the whole
// list.
TEST(DuelSpecTest, ReadsSquadListsAndRefusesMalformedOnes) {
    struct Case {
        const char* text;
        std::vector<DuelSquad> squads;  // empty: refused
    };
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
        // An empty expected list stands for a refusal, which must also explain itself in error.
        if (c.squads.empty()) {
            EXPECT_FALSE(parsed) << c.text;
            EXPECT_FALSE(error.empty()) << c.text;
        } else {
            ASSERT_TRUE(parsed) << c.text << ": " << error;
            EXPECT_EQ(*parsed, c.squads) << c.text;
        }
    }
}

// One duel in a world of its own, as the command runs it.
std::string PlayDuel(uint32_t seed, DuelOptions options) {
    // Locals go away in reverse order, so the duel is destroyed before its world, and the world
    // before the data folder it uses.
    test::TempFolder data;
    LogCapture quiet;  // every hit logs a debug line
    WorldOptions worldOptions;
    worldOptions.dataDir = data.path();
    worldOptions.seed = seed;
    worldOptions.contentDir = KORVATH_SOURCE_CONTENT_DIR;
    World world(worldOptions);
    Duel duel(std::move(options));
    std::string error;
    // A failed setup comes back in place of the report, so a test can compare the message in the
    // same way.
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

// The same seed must give the same report down to the last character. For the other seed the texts
// are compared from the hash on, so a difference in the lines before it wouldn't be enough.
TEST(DuelTest, ASeedReplaysTheSameBattleAndAnotherSeedAnother) {
    const std::string first = PlayDuel(7, SmallDuel());
    ASSERT_NE(first.find("outcome: victory"), std::string::npos) << first;
    // A squad of unit 101 has 9 soldiers: the one enemy squad gives 9 kills, and the two ally
    // squads give 18 units used.
    EXPECT_NE(first.find("killEnemyUnit_All: 9"), std::string::npos) << first;
    EXPECT_NE(first.find("useAllyUnit_Swordsman: 18"), std::string::npos) << first;
    EXPECT_EQ(PlayDuel(7, SmallDuel()), first);
    const std::string other = PlayDuel(8, SmallDuel());
    EXPECT_NE(other.substr(other.find("hash:")), first.substr(first.find("hash:")));
}

TEST(DuelTest, UnknownUnitsAndOverfullArmiesAreRefused) {
    DuelOptions unknown = SmallDuel();
    unknown.enemies = {{999, std::nullopt, 1}};
    EXPECT_EQ(PlayDuel(1, unknown), "setup failed: enemy 999: no such unit in the unit table");

    DuelOptions tooMany = SmallDuel();
    // One squad more than the 30 tiles can hold, which is the smallest army that must be refused.
    tooMany.allies = {{101, std::nullopt, 31}};
    EXPECT_EQ(PlayDuel(1, tooMany), "setup failed: more ally squads than the 30 deployment tiles");
}

// A single squad can't beat four within 5 seconds, and under the timer rule enemies left standing
// at the limit mean defeat.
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

// The battle's own lines (a line per hit, per death) are debug lines: a battle
// writes no information line per hit, so the console stays quiet at the default level.
TEST(DuelTest, ABattleLogsItsHitsAndDeathsAtTheDebugLevelOnly) {
    test::TempFolder data;
    WorldOptions worldOptions;
    worldOptions.dataDir = data.path();
    worldOptions.seed = 1;
    worldOptions.contentDir = KORVATH_SOURCE_CONTENT_DIR;
    // Takes the lines logged while the world and the duel are set up. The second capture, made
    // just before the battle, then holds battle lines alone, so information lines from loading
    // don't fail the test.
    LogCapture setup;
    World world(worldOptions);
    DuelOptions options;
    options.allies = {{101, std::nullopt, 4}, {401, 5, 2}};
    options.enemies = {{201, std::nullopt, 6}};
    Duel duel(std::move(options));
    std::string error;
    ASSERT_TRUE(duel.Setup(error)) << error;
    world.StepFrames(1);

    LogCapture battle;
    duel.StartBattle();
    duel.RunToEnd();
    // Makes sure that the battle did log hits and deaths; without it, an empty log would pass the
    // check for other levels.
    EXPECT_GT(battle.Count(LogLevel::Debug), 100);
    EXPECT_TRUE(battle.Contains(" /Final Damage: "));
    EXPECT_GT(battle.Count("dead"), 0);
    std::string notDebug;
    for (const LogLine& line : battle.lines())
        if (line.level != LogLevel::Debug) notDebug += std::string(LogLevelName(line.level)) + ": " + line.text + "\n";
    EXPECT_EQ(notDebug, "");
}

// The counter's value in a report, or -1.
int CounterOf(const std::string& report, const std::string& name) {
    // The line break in front keeps a longer counter name with the same ending from matching, and
    // means that a counter on the very first line isn't found. The value starts after the name
    // plus 3 characters, for the line break, the colon and the space.
    const size_t at = report.find("\n" + name + ": ");
    return at == std::string::npos ? -1 : std::stoi(report.substr(at + name.size() + 3));
}

// Whether the content's template of a unit carries a hero's skill.
bool TemplateCasts(int32_t unitID) {
    // Builds a world just for the lookup and puts a copy of the template into it to search for the
    // component. A unit without a template counts as not casting.
    test::TempFolder data;
    WorldOptions worldOptions;
    worldOptions.dataDir = data.path();
    worldOptions.contentDir = KORVATH_SOURCE_CONTENT_DIR;
    World world(worldOptions);
    const Prefab* prefab = PrefabLibrary::Current().Get("Unit_" + std::to_string(unitID));
    return prefab && Instantiate(*prefab).GetComponentInChildren<Hero>(true);
}

// The player's hero casts from its skill card only when asked to.
TEST(DuelTest, HeroesCastOnlyUnderAutoCast) {
    if (!TemplateCasts(601)) GTEST_SKIP() << "the content's hero 601 has no Hero component yet";
    DuelOptions options;
    options.allies = {{101, std::nullopt, 2}, {601, std::nullopt, 1}};
    options.enemies = {{101, std::nullopt, 3}};
    options.time = 60;
    const std::string silent = PlayDuel(5, options);
    // Expects 0 and not -1, so the report must carry the counter even when no skill was used.
    EXPECT_EQ(CounterOf(silent, "heroUseSkill"), 0) << silent;
    options.cast = HeroCast::Auto;
    // The seed and the armies are unchanged, so the casting mode alone accounts for the skills
    // used.
    const std::string cast = PlayDuel(5, options);
    EXPECT_GT(CounterOf(cast, "heroUseSkill"), 0) << cast;
}

} // namespace
} // namespace korvath

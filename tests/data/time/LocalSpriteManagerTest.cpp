/*
 * Checks the named lookups that turn game identifiers into sprite paths and colours. The lists are
 * filled from a template or by hand, and the manager turns them into lookup tables when it wakes;
 * the static Read calls then search those tables through the shared instance. A miss gives an
 * empty path, a default image or opaque black, and logs a warning. Configuration therefore has to
 * be in place before the object becomes active.
 */
#include "data/time/LocalSpriteManager.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/content/Prefab.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using ItemType = DefinitionManager::ItemType;

// A manager configured through a template, as the game's start-up scene does.
class LocalSpriteManagerTest : public test::WorldTest {
protected:
    // The lists hold deliberate gaps and oddities that the tests rely on: "Rider" has a capital
    // letter, unit types have a "default" entry, SR has a frame while the frame background list is
    // empty, and R has an icon but no colour.
    LocalSpriteManagerTest() {
        const auto prefab = Prefab::Parse(nlohmann::json::parse(R"({
          "name": "LocalSpriteManager",
          "components": [{
            "type": "LocalSpriteManager",
            "miscIconList": [{"spriteName": "coin", "spriteContent": "icon/coin"},
                             {"spriteName": "gem", "spriteContent": "icon/gem"},
                             {"spriteName": "exp", "spriteContent": "icon/exp"},
                             {"spriteName": "commonfrag", "spriteContent": "icon/commonfrag"},
                             {"spriteName": "explorepass", "spriteContent": "icon/explorepass"},
                             {"spriteName": "trainingpass", "spriteContent": "icon/trainingpass"}],
            "missionIconList": [{"spriteName": "3", "spriteContent": "mission/kills"}],
            "unitTypeIconList": [{"spriteName": "archer", "spriteContent": "type/archer"},
                                 {"spriteName": "Rider", "spriteContent": "type/rider"},
                                 {"spriteName": "default", "spriteContent": "type/default"}],
            "unitTypeColorList": [{"spriteName": "archer", "spriteContent": [0.2, 0.6, 0.1, 1]}],
            "unitRarityIconList": [{"spriteName": "R", "spriteContent": "rarity/r"}],
            "unitRarityFrameList": [{"spriteName": "SR", "spriteContent": "frame/sr"}],
            "unitRarityFrameBGList": [],
            "unitRarityColorList": [{"spriteName": "SR", "spriteContent": [0.5, 0.2, 0.9, 1]}],
            "skillTypeIconList": [{"spriteName": "active", "spriteContent": "skill/active"}],
            "buildingIconList": [{"spriteName": "1001", "spriteContent": "building/barracks"}],
            "lootboxIconList": [{"spriteName": "7", "spriteContent": "box/wood"}]
          }]
        })"), "test LocalSpriteManager");
        // A refused template shows up here as a logged error, which explains the failure before
        // the prefab is dereferenced on the next step.
        EXPECT_EQ(log_.Count(LogLevel::Error), 0) << "the template is refused";
        Instantiate(*prefab);
    }
};

// The item type is mapped to a name in the misc list, for example CommonFragment to "commonfrag".
// Nothing, Fragment and the out-of-range value 42 have no such name and give an empty path.
TEST_F(LocalSpriteManagerTest, ItemTypesFindTheirMiscImages) {
    const struct {
        ItemType type;
        const char* sprite;
    } cases[] = {
        {ItemType::Exp, "icon/exp"},
        {ItemType::Coin, "icon/coin"},
        {ItemType::Gem, "icon/gem"},
        {ItemType::CommonFragment, "icon/commonfrag"},
        {ItemType::ExplorePass, "icon/explorepass"},
        {ItemType::TrainingPass, "icon/trainingpass"},
        {ItemType::Nothing, ""},
        {ItemType::Fragment, ""},  // fragment images come from the sprite table
        {ItemType(42), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(LocalSpriteManager::ReadItemSprite(c.type), c.sprite);
    }
    // Types without a misc image must stay silent, so they cannot go through the ordinary lookup,
    // which would warn about a missing name.
    EXPECT_TRUE(log_.lines().empty());
}

// Each key has an entry in the list it is asked from, so a getter wired to the wrong list would
// return another path or log a miss. "SR" is used for both a frame and a colour, which shows that
// equal names in different lists do not collide. The frame background getter is covered by the
// miss test, as its list is empty here.
TEST_F(LocalSpriteManagerTest, EveryLookupFindsItsOwnList) {
    EXPECT_EQ(LocalSpriteManager::ReadMiscSprite("gem"), "icon/gem");
    EXPECT_EQ(LocalSpriteManager::ReadMissionTypeSprite("3"), "mission/kills");
    EXPECT_EQ(LocalSpriteManager::ReadUnitTypeSprite("archer"), "type/archer");
    EXPECT_EQ(LocalSpriteManager::ReadUnitTypeColor("archer"), glm::vec4(0.2f, 0.6f, 0.1f, 1));
    EXPECT_EQ(LocalSpriteManager::ReadUnitRarityIconSprite("R"), "rarity/r");
    EXPECT_EQ(LocalSpriteManager::ReadUnitFrameSprite("SR"), "frame/sr");
    EXPECT_EQ(LocalSpriteManager::ReadUnitRarityColor("SR"), glm::vec4(0.5f, 0.2f, 0.9f, 1));
    EXPECT_EQ(LocalSpriteManager::ReadSkillTypeSprite("active"), "skill/active");
    EXPECT_EQ(LocalSpriteManager::ReadBuildingSprite("1001"), "building/barracks");
    EXPECT_EQ(LocalSpriteManager::ReadLootBoxSprite("7"), "box/wood");
    EXPECT_TRUE(log_.lines().empty());
}

// The key is lower-cased before the search, so "ARCHER" finds the entry "archer". The configured
// names are not lower-cased, which is why entries for unit types must be written in small letters.
TEST_F(LocalSpriteManagerTest, UnitTypeLookupsLowerCaseTheName) {
    EXPECT_EQ(LocalSpriteManager::ReadUnitTypeSprite("Archer"), "type/archer");
    EXPECT_EQ(LocalSpriteManager::ReadUnitTypeColor("ARCHER"), glm::vec4(0.2f, 0.6f, 0.1f, 1));
    EXPECT_TRUE(log_.lines().empty());
    // A configured name with capitals can never be found by the lower-cased key.
    EXPECT_EQ(LocalSpriteManager::ReadUnitTypeSprite("Rider"), "type/default");
    // Falling back to the default image still counts as a miss, and the warning shows "Rider" as
    // passed, not the lower-cased "rider" that was searched for.
    EXPECT_EQ(log_.Count("Local sprite manager: does not have Unit Type sprite of name: Rider"), 1);
}

// Unit types are the exception among these sprite getters: "knight" falls back to the "default"
// entry, while the others return an empty path.
TEST_F(LocalSpriteManagerTest, AMissLogsItsWarningWithTheNameAsPassed) {
    // Colour lookups fall back to black with alpha 1, so the result is visible rather than
    // transparent.
    const glm::vec4 black(0, 0, 0, 1);
    const struct {
        // The lookup is wrapped in a function so that it runs inside the loop, after the log has
        // been cleared. Calling it while the table is built would mix the warnings of different
        // rows.
        std::function<std::string()> read;  // the result as text
        const char* expected;
        const char* warning;
    } cases[] = {
        {[] { return LocalSpriteManager::ReadMiscSprite("ruby"); }, "",
         "Local sprite manager: does not have Misc sprite of name: ruby"},
        {[] { return LocalSpriteManager::ReadMissionTypeSprite("9"); }, "",
         "Local sprite manager: does not have Mission icon sprite of name: 9"},
        {[] { return LocalSpriteManager::ReadUnitTypeSprite("knight"); }, "type/default",
         "Local sprite manager: does not have Unit Type sprite of name: knight"},
        {[] { return LocalSpriteManager::ReadUnitRarityIconSprite("r"); }, "",  // letter case counts
         "Local sprite manager: does not have Unit rarity icon sprite of name: r"},
        {[] { return LocalSpriteManager::ReadUnitFrameSprite("UR"); }, "",
         "Local sprite manager: does not have Unit frame sprite of name: UR"},
        // SR has a frame but no frame background.
        {[] { return LocalSpriteManager::ReadUnitFrameBGSprite("SR"); }, "",
         "Local sprite manager: does not have Unit frame BG sprite of name: SR"},
        {[] { return LocalSpriteManager::ReadSkillTypeSprite("passive"); }, "",
         "Local sprite manager: does not have Skill type sprite of name: passive"},
        {[] { return LocalSpriteManager::ReadBuildingSprite("1002"); }, "",
         "Local sprite manager: does not have building sprite of name: 1002"},
        {[] { return LocalSpriteManager::ReadLootBoxSprite("8"); }, "",
         "Local sprite manager: does not have lootbox sprite of name: 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        log_.Clear();
        EXPECT_EQ(c.read(), c.expected);
        // Comparing the whole log fixes the level, the wording and the number of lines at once, so
        // a second warning for one miss would fail too.
        EXPECT_EQ(log_.lines(), (std::vector<LogLine>{{LogLevel::Warning, c.warning}}));
    }

    // Colours are not text and do not fit the table above. The two warnings must appear in call
    // order, and "Knight" keeps its capital although the unit type search uses small letters.
    log_.Clear();
    EXPECT_EQ(LocalSpriteManager::ReadUnitTypeColor("Knight"), black);
    EXPECT_EQ(LocalSpriteManager::ReadUnitRarityColor("UR"), black);
    EXPECT_EQ(log_.lines(), (std::vector<LogLine>{
                                {LogLevel::Warning, "Local sprite manager: does not have Unit category color of name: Knight"},
                                {LogLevel::Warning, "Local sprite manager: does not have Unit rarity color of name: UR"},
                            }));
}

// An entry added to the public list after the manager has woken is not seen: "ruby" still misses
// and warns, because lookups read the tables and not the lists.
TEST_F(LocalSpriteManagerTest, TheTablesAreBuiltOnceOnCreation) {
    LocalSpriteManager::instance->miscIconList.push_back({"ruby", "icon/ruby"});
    EXPECT_EQ(LocalSpriteManager::ReadMiscSprite("ruby"), "");
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
}

// Starts without the template, so the test can create the instance itself with its own lists.
class LocalSpriteManagerConfigTest : public test::WorldTest {};

TEST_F(LocalSpriteManagerConfigTest, ARepeatedNameIsReportedAndTheFirstEntryKept) {
    GameObject& object = GameObject::Create("LocalSpriteManager");
    // Added to an active object, the component would build its tables at once from empty lists,
    // and the assignment below would come too late.
    object.SetActive(false);
    auto& manager = object.AddComponent<LocalSpriteManager>();
    manager.buildingIconList = {{"1001", "building/a"}, {"1001", "building/b"}};
    object.SetActive(true);  // becomes the instance and builds its tables now
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains("buildingIconList"));
    // The second entry for "1001" is dropped rather than overwriting the first, so list order
    // decides which image wins.
    EXPECT_EQ(LocalSpriteManager::ReadBuildingSprite("1001"), "building/a");
}

} // namespace
} // namespace korvath

// The start checks of a deployment: the one ban rule (by identifier, category
// or rarity), the order of the checks, and the unit a tile holds as the bans
// see it.

#include "battle/stage/DeploymentCheck.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Verdict = DeploymentCheck::Verdict;

// IsBanned is called on plain values, without a tile or stage, so a failing row points at the ban
// rule itself and not at how the unit was looked up.
TEST(DeploymentCheckTest, AnyOfTheThreeBansBansTheUnit) {
    const std::vector<int32_t> ids{101};
    const std::vector<std::string> categories{"archer"}, rarities{"epic"};
    const DeploymentCheck::Bans bans{ids, categories, rarities};
    // Each of the three banned rows matches just one ban: 101 is neither an archer nor epic, 201
    // is banned by category alone, 602 by rarity alone. A rule that dropped one of the lists would
    // therefore fail exactly one row.
    const struct {
        DeploymentCheck::Subject unit;
        bool banned;
    } cases[] = {
        {{101, "swordsman", "common"}, true},  // by identifier
        {{201, "archer", "rare"}, true},       // by category
        {{602, "hero", "epic"}, true},         // by rarity
        {{103, "swordsman", "rare"}, false},
        {{201, "Archer", "rare"}, false},      // names are compared as given: the subject is in lower case
        {{0, "", ""}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeploymentCheck::IsBanned(bans, c.unit), c.banned) << c.unit.unitID << " " << c.unit.category;
    // This unit would be hit by all three bans above (101, archer, epic), so a false here can come
    // only from the empty lists, which must ban nothing.
    EXPECT_FALSE(DeploymentCheck::IsBanned({}, {101, "archer", "epic"})) << "a stage without bans";
}

// Ban names are compared letter for letter, so Of has to lower the table's spelling first:
// "ARCHER" and "Rare" would otherwise slip past bans written as "archer" and "rare".
TEST(DeploymentCheckTest, ATableRecordIsSeenInLowerCase) {
    ServerDataUnitStat::unitStatStruct record;
    record.unitID = 201;
    record.unitCategory = "ARCHER";
    record.unitRarity = "Rare";
    const DeploymentCheck::Subject unit = DeploymentCheck::Subject::Of(record);
    EXPECT_EQ(unit.unitID, 201);
    EXPECT_EQ(unit.category, "archer");
    EXPECT_EQ(unit.rarity, "rare");
}

TEST(DeploymentCheckTest, ChecksRunInOrderAndAStartNeedsSomeCost) {
    // An Army reads as ban flag, cost used, cost limit, units placed, unit limit. The failing rows
    // often break later checks too, so the verdict reveals the order: {true, 150, 100, 9, 4} is
    // over both limits and still reports the ban. Both limits are inclusive: 100 of 100 and 4 of 4
    // start, 101 does not. The last row shows that NoUnit hangs on the cost, since two units of
    // cost 0 count as none.
    const struct {
        const char* what;
        DeploymentCheck::Army army;
        Verdict verdict;
    } cases[] = {
        {"nothing placed", {false, 0, 100, 0, 4}, Verdict::NoUnit},
        {"a ban before the cost", {true, 150, 100, 9, 4}, Verdict::ProhibitedUnit},
        {"the cost before the unit limit", {false, 101, 100, 5, 4}, Verdict::OutOfCost},
        {"the unit limit", {false, 100, 100, 5, 4}, Verdict::ExceedUnitLimit},
        {"at both limits", {false, 100, 100, 4, 4}, Verdict::Start},
        {"one cheap unit", {false, 1, 100, 1, 4}, Verdict::Start},
        {"units but no cost", {false, 0, 100, 2, 4}, Verdict::NoUnit},
    };
    for (const auto& c : cases) EXPECT_EQ(DeploymentCheck::Check(c.army), c.verdict) << c.what;
}

// Tiles of a stage with the table's records of a swordsman and an archer.
class DeploymentCheckTileTest : public test::WorldTest {
protected:
    // OnTile takes its records from the shared table pointer, so the table must be published
    // before a test asks about a tile.
    DeploymentCheckTileTest() {
        auto table = std::make_shared<ServerDataUnitStat>();
        table->unitStatList.push_back(Record(101, "Swordsman", "Common"));
        table->unitStatList.push_back(Record(201, "Archer", "Rare"));
        ServerDataProcessor::serverDataUnitStat = table;
        stage_ = &GameObject::Create("GameManager").AddComponent<LevelEditor>();
    }
    // The pointer is static and outlives the fixture; without the reset these two records would
    // still be there for whatever test runs next.
    ~DeploymentCheckTileTest() override { ServerDataProcessor::serverDataUnitStat.reset(); }

    // Fills just the three fields a Subject is compared on; the spelling is kept as given,
    // capitals included, so the lowering is exercised on the way through OnTile.
    static ServerDataUnitStat::unitStatStruct Record(int32_t id, const std::string& category, const std::string& rarity) {
        ServerDataUnitStat::unitStatStruct r;
        r.unitID = id;
        r.unitCategory = category;
        r.unitRarity = rarity;
        return r;
    }

    // A tile holding unit `id`; with `type`, the unit standing on it has statistics of that type.
    PlaceUnit_Floor& Tile(int32_t id, bool haveUnit = true, const UnitStat::unitType* type = nullptr) {
        PlaceUnit_Floor& tile = GameObject::Create("Tile").AddComponent<PlaceUnit_Floor>();
        tile.unitID = id;
        tile.haveUnit = haveUnit;
        // The statistics go on a child while the tile points at the squad above it, so OnTile has
        // to search below the squad to find the type.
        if (type) {
            GameObject& squad = GameObject::Create("Squad");
            GameObject& unit = GameObject::Create("Unit", &squad.transform());
            unit.AddComponent<UnitStat>().myType = *type;
            tile.unit = &squad;
        }
        // Tiles are kept in the order they were made, which lets a test reach its latest one with
        // tiles_.back().
        tiles_.emplace_back(&tile);
        return tile;
    }

    LevelEditor* stage_ = nullptr;
    std::vector<Ref<PlaceUnit_Floor>> tiles_;
};

// The table calls 101 a swordsman, yet the unit standing on the tile is a spearman: the category
// follows the unit, while identifier and rarity still come from the tile and its record.
TEST_F(DeploymentCheckTileTest, AUnitsOwnTypeWinsOverTheTablesCategory) {
    const DeploymentCheck::Subject fromTable = DeploymentCheck::Subject::OnTile(Tile(201));
    EXPECT_EQ(fromTable.category, "archer");
    EXPECT_EQ(fromTable.rarity, "rare");

    const UnitStat::unitType spearman = UnitStat::unitType::Spearman;
    const DeploymentCheck::Subject placed = DeploymentCheck::Subject::OnTile(Tile(101, true, &spearman));
    EXPECT_EQ(placed.unitID, 101);
    EXPECT_EQ(placed.category, "spearman");
    EXPECT_EQ(placed.rarity, "common");

    const DeploymentCheck::Subject unknown = DeploymentCheck::Subject::OnTile(Tile(999));
    EXPECT_EQ(unknown.unitID, 999) << "a unit missing from the table keeps its identifier for the bans";
}

// The emptied tile 201 matches the rarity ban and later the identifier ban, but neither counts
// while haveUnit is false. The category ban in between hits tile 101 and shows that the check does
// look at the occupied tile.
TEST_F(DeploymentCheckTileTest, OnlyTilesHoldingAUnitCount) {
    Tile(101);
    Tile(201, false);  // an emptied tile still remembers its last unit
    stage_->banUnitRarityName = {"rare"};
    EXPECT_FALSE(DeploymentCheck::ArmyHasBan(*stage_, tiles_));
    stage_->banUnitCategoryName = {"swordsman"};
    EXPECT_TRUE(DeploymentCheck::ArmyHasBan(*stage_, tiles_));
    // The swordsman ban has to go first, or tile 101 would keep the answer true and hide what the
    // identifier ban does.
    stage_->banUnitCategoryName.clear();
    stage_->banUnitID = {201};
    EXPECT_FALSE(DeploymentCheck::ArmyHasBan(*stage_, tiles_));
    // With the flag back the same tile counts at once. It now matches twice, by identifier 201 and
    // by the rarity ban that was never cleared.
    tiles_.back()->haveUnit = true;
    EXPECT_TRUE(DeploymentCheck::ArmyHasBan(*stage_, tiles_));
}

} // namespace
} // namespace korvath

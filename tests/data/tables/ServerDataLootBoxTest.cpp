/*
 * Checks loot-box draws, which depend on both the clock and the shared random generator. Each pool
 * draw takes one number from the generator, mixes it with the clock's ticks into a seed, reseeds
 * the generator with it and then draws the value that picks an entry. The tests freeze the clock
 * and seed the generator to predict single results, or move the clock between draws to measure
 * chances over many seeds.
 */
#include "data/tables/ServerDataLootBox.h"

#include <map>

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/clock/Clock.h"
#include "platform/random/Random.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using ItemType = DefinitionManager::ItemType;
using Item = DefinitionManager::Item;

// Fixture boxes: 1 one pool (coins 0.4, gems 0.2, the rest nothing), 2 three
// full pools, 7 an empty pool and a full one.
class ServerDataLootBoxTest : public test::WorldTest {
protected:
    // Freezes the clock at the moment whose tick bits the seed tests below are worked out from;
    // another time would change their expected numbers.
    ServerDataLootBoxTest() { Clock::Set(*DateTime::FromCivil(2026, 12, 18, 1, 10, 40)); }
    // The clock setting is global, so it is handed back to the device for the tests that follow.
    ~ServerDataLootBoxTest() override { Clock::UseDeviceClock(); }

    const ServerDataLootBox& table = *test::FixtureTables().inputServerDataLootBox;
};

// Entry i gives i + 1 coins, so the item count tells which entry won, and 0 means that none did.
ServerDataLootBox::itemPoolStruct Pool(std::vector<float> chances) {
    ServerDataLootBox::itemPoolStruct pool;
    for (size_t i = 0; i < chances.size(); ++i)
        pool.poolItems.push_back({"entry", chances[i], Item{ItemType::Coin, 0, int32_t(i + 1)}});
    return pool;
}

TEST_F(ServerDataLootBoxTest, SeedIsTheClocksLowTickBitsPlusADrawFromMinus100To100) {
    // 2026-12-18 01:10:40 is 639331530400000000 ticks; its low 32 bits read signed are -1154291712.
    Random::InitState(99);
    // A separate generator with the same seed foretells the shared one's draw without using it up.
    RandomGenerator expected(99);
    const int32_t jitter = expected.Range(-100, 100);
    EXPECT_EQ(ServerDataLootBox::NextDrawSeed(), -1154291712 + jitter);
    // Equal states show that making the seed took exactly one draw.
    EXPECT_EQ(Random::Current().state(), expected.state());
}

TEST_F(ServerDataLootBoxTest, EveryPoolDrawReseedsTheSharedGenerator) {
    Random::InitState(4321);
    // What the draw must do, step by step, on separate generators.
    RandomGenerator before(4321);
    // Added as unsigned numbers, so a sum outside the signed range wraps around and is not
    // undefined.
    const int32_t seed = int32_t(uint32_t(-1154291712) + uint32_t(before.Range(-100, 100)));
    RandomGenerator reseeded(seed);
    const float v = reseeded.value();

    auto drawn = ServerDataLootBox::DrawPool(table.boxList[0].itemPools[0]);
    // The state matches a generator freshly seeded and used once, so a pool draw takes a single
    // value after reseeding.
    EXPECT_EQ(Random::Current().state(), reseeded.state());
    // The chances are added up in order: coins win below 0.4, gems from there to 0.4 + 0.2 = 0.6,
    // and the rest is nothing.
    const ItemType expectedType = v < 0.4f ? ItemType::Coin : v < 0.6f ? ItemType::Gem : ItemType::Nothing;
    EXPECT_EQ(drawn.item.itemType, expectedType) << "v = " << v;
}

TEST_F(ServerDataLootBoxTest, ChancesAddingToLessThanOneLeaveTheRestToNothing) {
    Random::InitState(1);
    std::map<ItemType, int> counts;
    const int draws = 20'000;
    for (int i = 0; i < draws; ++i) {
        Clock::Advance(1);  // a frozen clock would give only 200 seeds
        auto items = table.GetAllFinalizeItem(1);
        ASSERT_LE(items.size(), 1u);
        counts[items.empty() ? ItemType::Nothing : items[0].itemType]++;
    }
    // The standard deviation of a share over 20,000 draws is about 0.0035, so a margin of 0.03
    // leaves ample room for chance.
    EXPECT_NEAR(counts[ItemType::Coin] / double(draws), 0.4, 0.03);
    EXPECT_NEAR(counts[ItemType::Gem] / double(draws), 0.2, 0.03);
    EXPECT_NEAR(counts[ItemType::Nothing] / double(draws), 0.4, 0.03);
}

TEST_F(ServerDataLootBoxTest, ChancesAboveOneCutTheLaterEntries) {
    const auto pool = Pool({0.7f, 0.7f, 0.5f});
    std::map<int32_t, int> counts;
    const int draws = 20'000;
    for (int i = 0; i < draws; ++i) {
        Clock::Advance(1);
        counts[ServerDataLootBox::DrawPool(pool).item.itemCount]++;
    }
    // The limits add up to 0.7, 1.4 and 1.9. The first entry wins below 0.7, the second takes the
    // remaining 0.3, and the third starts beyond the reach of a draw.
    EXPECT_NEAR(counts[1] / double(draws), 0.7, 0.03);
    EXPECT_NEAR(counts[2] / double(draws), 0.3, 0.03);
    EXPECT_EQ(counts[3], 0);
    EXPECT_EQ(counts[0], 0);
}

TEST_F(ServerDataLootBoxTest, EmptyPoolsWinNothingAndFullPoolsAlwaysWin) {
    for (int i = 0; i < 200; ++i) {
        Clock::Advance(1);
        EXPECT_EQ(ServerDataLootBox::DrawPool(Pool({})).item.itemType, ItemType::Nothing);
        // The empty pool adds no entry at all to the list, not even one of type Nothing, so only
        // the full pool's item is there.
        EXPECT_EQ(table.GetAllFinalizeItem(7), (std::vector<Item>{{ItemType::CommonFragment, 0, 10}}));
        auto three = table.GetAllFinalizeItem(2);
        ASSERT_EQ(three.size(), 3u);
        // Only the type is checked, because this pool can give different fragments; the other two
        // pools have a fixed result.
        EXPECT_EQ(three[0].itemType, ItemType::Fragment);  // pool order
        EXPECT_EQ(three[1], (Item{ItemType::Coin, 0, 500}));
        EXPECT_EQ(three[2], (Item{ItemType::Exp, 0, 50}));
    }
}

TEST_F(ServerDataLootBoxTest, SeedAndClockReplayTheSameDraws) {
    // Pinned: saved games and replays depend on this sequence.
    Random::InitState(2024);
    std::vector<int32_t> fragments;
    for (int i = 0; i < 10; ++i) {
        Clock::Advance(7);
        // The first pool's item is read, but the other two pools draw and reseed as well. Changing
        // the number or order of draws in a box would therefore change this list.
        fragments.push_back(table.GetAllFinalizeItem(2).at(0).fragID);
    }
    EXPECT_EQ(fragments, (std::vector<int32_t>{201, 101, 201, 201, 101, 101, 201, 101, 201, 101}));
}

TEST_F(ServerDataLootBoxTest, DrawWithProbabilityGivesTheWonEntries) {
    auto entries = table.GetAllFinalizeItem_WithProbability(2);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].itemDesc, "500 coins");
    // The entry keeps the chance and description from the table, which the plain item list leaves
    // out.
    EXPECT_FLOAT_EQ(entries[1].itemChance, 1.0f);
}

TEST_F(ServerDataLootBoxTest, UnknownBoxWarnsDrawsNothingAndLeavesTheGeneratorAlone) {
    const auto state = Random::Current().state();
    EXPECT_TRUE(table.GetAllFinalizeItem(404).empty());
    EXPECT_TRUE(table.GetAllFinalizeItem_WithProbability(404).empty());
    EXPECT_EQ(log_.Count("Server Data LootBox (Get ItemList) : Cannot find LootBox of ID: 404"), 2);
    // An unknown box must return before any seed is made, or a bad ID would shift the draws that
    // follow.
    EXPECT_EQ(Random::Current().state(), state);
}

TEST_F(ServerDataLootBoxTest, SpriteAndOpeningTime) {
    EXPECT_EQ(table.GetBoxSpriteID(1), 11);
    EXPECT_EQ(table.GetBoxOpenReqTime(7), 480.0f);
    // The ID -1 gives -1 without a warning, unlike other unknown IDs, which give 0 and are logged.
    EXPECT_EQ(table.GetBoxSpriteID(-1), -1);
    EXPECT_TRUE(log_.lines().empty());

    EXPECT_EQ(table.GetBoxSpriteID(404), 0);
    // A different unknown ID from the line above, so the two warnings can be told apart in the
    // log.
    EXPECT_EQ(table.GetBoxOpenReqTime(405), 0.0f);
    EXPECT_EQ(log_.Count("Server Data LootBox (spriteID) : Cannot find LootBox of ID: 404"), 1);
    EXPECT_TRUE(log_.Contains("405"));
    EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
}

} // namespace
} // namespace korvath

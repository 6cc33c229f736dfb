/*
 * Turns a loot box ID into won items by drawing once from each of its pools. GetAllFinalizeItem
 * keeps just the items from GetAllFinalizeItem_WithProbability, which calls DrawPool for each
 * pool, and that seeds the shared generator from NextDrawSeed before drawing. Each call is a new
 * draw, so a second call need not match the first.
 */
#include "data/tables/ServerDataLootBox.h"

#include "platform/clock/Clock.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace korvath {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

} // namespace

const ServerDataLootBox::boxStruct* ServerDataLootBox::Find(int32_t _boxID) const {
    for (const boxStruct& box : boxList)
        if (box.boxID == _boxID) return &box;
    return nullptr;
}

int32_t ServerDataLootBox::NextDrawSeed() {
    const int64_t ticks = Clock::Now().totalSeconds() * kTicksPerSecond;
    const uint32_t lowBits = uint32_t(uint64_t(ticks));
    // This draw uses the generator's state from before DrawPool re-seeds it. For example, low bits
    // 5 with jitter -10 wrap to 4294967291, which reads as -5.
    const int32_t jitter = Random::Range(-100, 100);
    // Wraps around like 32-bit arithmetic rather than overflowing.
    return int32_t(lowBits + uint32_t(jitter));
}

// Chances 0.2 and 0.3 give sums 0.2 and 0.5 plus a filler of 1.0: v = 0.4 wins the second entry,
// while v = 0.7 lands on the filler and wins nothing.
ServerDataLootBox::itemProbabilityStruct ServerDataLootBox::DrawPool(const itemPoolStruct& pool) {
    // 1. Running sums of the chances, in order.
    std::vector<float> sums;
    sums.reserve(pool.poolItems.size() + 1);
    float running = 0.0f;
    for (const itemProbabilityStruct& entry : pool.poolItems) {
        running += entry.itemChance;
        sums.push_back(running);
    }
    // 2. What is left below 1 wins nothing.
    if (sums.empty() || sums.back() < 1.0f) sums.push_back(1.0f);

    // 3. and 4. Re-seed the shared generator, then draw from it.
    Random::InitState(NextDrawSeed());
    const float v = Random::value();

    // 5. The first running sum above v names the entry; past the entries is nothing.
    for (size_t i = 0; i < sums.size(); ++i) {
        // The strict comparison keeps an entry with chance 0 from winning, as its sum only repeats
        // the one before. The filler's index equals the pool size, so it must not index poolItems.
        if (v < sums[i]) return i < pool.poolItems.size() ? pool.poolItems[i] : itemProbabilityStruct{};
    }
    return {};
}

std::vector<ServerDataLootBox::itemProbabilityStruct> ServerDataLootBox::GetAllFinalizeItem_WithProbability(
    int32_t _boxID) const {
    const boxStruct* box = Find(_boxID);
    if (!box) {
        Log::Warning("Server Data LootBox (Get ItemList) : Cannot find LootBox of ID: ", _boxID);
        return {};
    }
    std::vector<itemProbabilityStruct> won;
    for (const itemPoolStruct& pool : box->itemPools) {
        itemProbabilityStruct entry = DrawPool(pool);
        // A pool entry that is itself of type Nothing is dropped too, so the result can be shorter
        // than the list of pools.
        if (entry.item.itemType != DefinitionManager::ItemType::Nothing) won.push_back(std::move(entry));
    }
    return won;
}

std::vector<DefinitionManager::Item> ServerDataLootBox::GetAllFinalizeItem(int32_t _boxID) const {
    std::vector<DefinitionManager::Item> items;
    for (const itemProbabilityStruct& entry : GetAllFinalizeItem_WithProbability(_boxID)) items.push_back(entry.item);
    return items;
}

int32_t ServerDataLootBox::GetBoxSpriteID(int32_t _boxID) const {
    if (_boxID == -1) return -1;
    if (const boxStruct* box = Find(_boxID)) return box->boxSpriteID;
    Log::Warning("Server Data LootBox (spriteID) : Cannot find LootBox of ID: ", _boxID);
    return 0;
}

float ServerDataLootBox::GetBoxOpenReqTime(int32_t _boxID) const {
    if (const boxStruct* box = Find(_boxID)) return float(box->boxOpenMinReq);
    Log::Warning("Server Data LootBox (open time) : Cannot find LootBox of ID: ", _boxID);
    return 0.0f;
}

} // namespace korvath

/*
 * Tests the inventory's currencies and passes, its fragments, and the slots in which time-gated
 * loot boxes are opened. Spending more than is held is refused whole, and the log capture shows
 * which refusals are reported. Boxes move from a list of IDs into parallel arrays of box IDs and
 * finish times, where -1 and an empty string mark a free slot. Change events are static, so the
 * tests subscribe on the class and not on an instance.
 */
#include "data/save/DataInventory.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

class DataInventoryTest : public testing::Test {
protected:
    DataInventory inventory_;
    LogCapture log_;
};

TEST_F(DataInventoryTest, SpendingBelowZeroIsRefusedNotClamped) {
    using Add = bool (DataInventory::*)(int32_t);
    using Read = int32_t (DataInventory::*)() const;
    // Pairing member function pointers with the expected warning runs one set of checks over five
    // counters.
    const struct {
        Add add;
        Read read;
        const char* refusal;
    } counters[] = {
        {&DataInventory::AddCoin, &DataInventory::ReadCoinAmount, "Not enough coin"},
        {&DataInventory::AddGem, &DataInventory::ReadGemCount, "Not enough gem"},
        {&DataInventory::AddCommonFrag, &DataInventory::ReadCommonFragCount, "Not enough commonFrag"},
        {&DataInventory::AddExplorePass, &DataInventory::ReadExplorePassCount, "Not enough explore pass"},
        {&DataInventory::AddTrainingPass, &DataInventory::ReadTrainingPassCount, "Not enough training pass"},
    };
    for (const auto& c : counters) {
        SCOPED_TRACE(c.refusal);
        log_.Clear();
        EXPECT_TRUE((inventory_.*c.add)(30));
        // 30 - 50 would be negative, so the call changes nothing and the count stays 30.
        EXPECT_FALSE((inventory_.*c.add)(-50));
        EXPECT_EQ((inventory_.*c.read)(), 30);
        EXPECT_EQ(log_.lines(), (std::vector<LogLine>{{LogLevel::Warning, c.refusal}}));
        // Spending down to exactly zero is allowed and adds no second warning.
        EXPECT_TRUE((inventory_.*c.add)(-30));
        EXPECT_EQ((inventory_.*c.read)(), 0);
        EXPECT_EQ(log_.lines().size(), 1u);
    }
}

TEST_F(DataInventoryTest, CurrencyCallsTellTheirScreensEvenWhenRefused) {
    int coins = 0, gems = 0, common = 0;
    // The scoped subscriptions end with the test, which matters because the handlers capture local
    // counters by reference while the events outlive them.
    Subscription a = DataInventory::onCoinChanged.SubscribeScoped([&] { ++coins; });
    Subscription b = DataInventory::onGemChanged.SubscribeScoped([&] { ++gems; });
    Subscription c = DataInventory::onCommonFragChanged.SubscribeScoped([&] { ++common; });
    inventory_.AddCoin(5);
    inventory_.AddCoin(-10);
    inventory_.AddGem(-1);
    inventory_.AddCommonFrag(2);
    inventory_.AddExplorePass(1);
    // Two notices: one for the 5 added and one for the refused -10, so a handler must not take a
    // notice as proof that the amount changed. The explore pass raises none of these three events.
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(common, 1);
}

TEST_F(DataInventoryTest, Fragments) {
    EXPECT_FALSE(inventory_.AddFragment(7, -1)) << "spending a fragment never owned";
    EXPECT_TRUE(inventory_.fragmentData.empty());
    // Adding zero to an unknown fragment creates an entry with count 0, while the negative amount
    // above created none.
    EXPECT_TRUE(inventory_.AddFragment(7, 0));
    EXPECT_EQ(inventory_.fragmentData, (std::vector<DataInventory::fragmentDataStruct>{{7, 0}}));
    EXPECT_TRUE(inventory_.AddFragment(7, 5));
    EXPECT_TRUE(inventory_.AddFragment(9, 2));
    EXPECT_FALSE(inventory_.AddFragment(7, -6));
    // The refused -6 left 5, so this spends the rest. The entry stays in the list at zero, which
    // is why two entries remain below.
    EXPECT_TRUE(inventory_.AddFragment(7, -5));
    EXPECT_EQ(inventory_.ReadFragmentCount(7), 0);
    EXPECT_EQ(inventory_.ReadFragmentCount(9), 2);
    EXPECT_EQ(inventory_.ReadFragmentCount(8), 0);
    EXPECT_EQ(inventory_.fragmentData.size(), 2u);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(DataInventoryTest, ActivatingABoxFillsTheFirstEmptySlotAndTakesOneFromTheList) {
    for (int32_t box : {3, 4, 3}) inventory_.AddTGLootBox(box);
    // Occupying slot 0 directly makes slot 1 the first empty one.
    inventory_.timeGatedLootBoxOpener_BoxID[0] = 9;
    EXPECT_TRUE(inventory_.ActivateTGLootBox(3, "Friday, 18 December 2026 01:10:40"));
    EXPECT_EQ(inventory_.ReadOpenerLootBoxID(1), 3);
    EXPECT_EQ(inventory_.ReadOpenerFinishTime(1), "Friday, 18 December 2026 01:10:40");
    // Of the two boxes with ID 3, the first occurrence leaves the list and the order of the rest
    // is kept.
    EXPECT_EQ(inventory_.timeGatedLootBoxIDList, (std::vector<int32_t>{4, 3}));
    EXPECT_TRUE(inventory_.ReadIsOpenerUsed(1));
    EXPECT_FALSE(inventory_.ReadIsOpenerUsed(2));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(DataInventoryTest, NoEmptySlotRefusesTheBox) {
    inventory_.AddTGLootBox(3);
    // Boxes 10 and up were never put in the list, yet they activate: a slot is needed, a listed
    // box is not. This fills the slots without touching the listed box 3.
    for (int i = 0; i < DataInventory::kNewRecordOpenerSlots; ++i)
        ASSERT_TRUE(inventory_.ActivateTGLootBox(10 + i, "t"));
    EXPECT_FALSE(inventory_.ReadHaveEmptyOpener());
    EXPECT_FALSE(inventory_.ActivateTGLootBox(3, "t"));
    // The refusal comes before the list is touched, so the box is not lost.
    EXPECT_EQ(inventory_.timeGatedLootBoxIDList, std::vector<int32_t>{3});
    EXPECT_EQ(log_.lines(), (std::vector<LogLine>{
                                {LogLevel::Info, "Time gated loot box: Cannot activate: No empty opener slot avaliable"}}));

    inventory_.EmptyOpener(2);
    EXPECT_TRUE(inventory_.ReadHaveEmptyOpener());
    EXPECT_EQ(inventory_.ReadOpenerLootBoxID(2), -1);
    EXPECT_EQ(inventory_.ReadOpenerFinishTime(2), "");
    inventory_.AssignOpenerFinishTime(4, "later");
    EXPECT_EQ(inventory_.ReadOpenerFinishTime(4), "later");
}

TEST_F(DataInventoryTest, ASlotOutsideTheArraysIsLoggedAndChangesNothing) {
    const DataInventory before = inventory_;
    // These are the nearest indexes on either side of the valid range, 0 to kNewRecordOpenerSlots
    // - 1 for a new record.
    for (int index : {-1, DataInventory::kNewRecordOpenerSlots}) {
        SCOPED_TRACE(index);
        log_.Clear();
        inventory_.AssignOpenerFinishTime(index, "t");
        inventory_.EmptyOpener(index);
        EXPECT_EQ(inventory_.ReadOpenerFinishTime(index), "");
        EXPECT_EQ(inventory_.ReadOpenerLootBoxID(index), -1);
        EXPECT_FALSE(inventory_.ReadIsOpenerUsed(index));
        // Five calls with a bad index give five errors, the three reads included.
        EXPECT_EQ(log_.Count(LogLevel::Error), 5);
    }
    EXPECT_EQ(inventory_.timeGatedLootBoxOpener_BoxID, before.timeGatedLootBoxOpener_BoxID);
    EXPECT_EQ(inventory_.timeGatedLootBoxOpener_CompleteTime, before.timeGatedLootBoxOpener_CompleteTime);
}

} // namespace
} // namespace korvath

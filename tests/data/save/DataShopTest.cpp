/*
 * Tests the shop's daily fragment offers, the purchase counts of its packs and the normal gacha
 * counter. The calls depend on order: reading a pack's count registers the pack, and adding to a
 * count needs a registered pack.
 */
#include "data/save/DataShop.h"

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

using Count = DataShop::shopPurchaseCountStruct;

TEST(DataShopTest, NewFragmentOffersClearWhatWasBought) {
    DataShop shop;
    shop.AddPurchasedFrag(101);
    shop.AddPurchasedFrag(101);
    EXPECT_EQ(shop.purchasedDailyFrag, std::vector<int32_t>{101});
    // New offers replace the old ones and clear the purchases, so 101 can be bought again.
    shop.UpdateDailyFragDict({{101, 2, 300}, {401, 1, 500}});
    EXPECT_EQ(shop.dailyFragData, (std::vector<DataShop::shopDailyFragStruct>{{101, 2, 300}, {401, 1, 500}}));
    EXPECT_TRUE(shop.purchasedDailyFrag.empty());
}

TEST(DataShopTest, PurchaseCounts) {
    LogCapture log;
    DataShop shop;
    // This read has a side effect: it stores an entry with count 0 and code 0, which the add below
    // relies on.
    EXPECT_EQ(shop.ReadPurchaseCount("pack.a"), 0);
    EXPECT_EQ(shop.iapPackPurchaseCountList, (std::vector<Count>{{"pack.a", 0, 0}})) << "the next save holds it";
    shop.AddPurchaseCount("pack.a", 2);
    EXPECT_EQ(shop.ReadPurchaseCount("pack.a"), 2);

    shop.CheckResetPurchaseCount("pack.a", 0);
    EXPECT_EQ(shop.ReadPurchaseCount("pack.a"), 2) << "same code: the count stands";
    // Code 7 differs from the stored 0, so the count goes from 2 to 0 and 7 is stored for the next
    // comparison.
    shop.CheckResetPurchaseCount("pack.a", 7);
    EXPECT_EQ(shop.iapPackPurchaseCountList, (std::vector<Count>{{"pack.a", 0, 7}}));
    EXPECT_TRUE(log.lines().empty());

    // Unlike a read, an add for an unknown pack logs and stores nothing.
    shop.AddPurchaseCount("pack.b", 1);
    EXPECT_EQ(log.Count("User data add purchase count not found: pack.b"), 1);
    EXPECT_EQ(shop.iapPackPurchaseCountList.size(), 1u);
}

TEST(DataShopTest, NormalGachaCount) {
    DataShop shop;
    shop.AddNormalGachaCount(2);
    shop.AddNormalGachaCount(1);
    EXPECT_EQ(shop.normalGachaCount, 3);
    shop.ResetNormalGachaCount();
    EXPECT_EQ(shop.normalGachaCount, 0);
}

} // namespace
} // namespace korvath

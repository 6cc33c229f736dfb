/*
 * Checks the shop table's lookups: store products by id string, and the extra common fragments of
 * a gacha box by rarity. Each group of lookups is tried on good input, which must log nothing, and
 * on bad input, where the fallback value and the exact warning are compared. The tests only read
 * the shared fixture table, and each has its own log capture.
 */
#include "data/tables/ServerDataShop.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

using Item = DefinitionManager::Item;
using ItemType = DefinitionManager::ItemType;

class ServerDataShopTest : public ::testing::Test {
protected:
    const ServerDataShop& table = *test::FixtureTables().inputServerDataShop;
    LogCapture log;
};

TEST_F(ServerDataShopTest, ProductsAndPacks) {
    EXPECT_EQ(table.ReadCashShopGemCoinAmount("gems.small"), 120);
    EXPECT_EQ(table.ReadCashShopGemCoinAmount("starter.pack"), 5000);  // the first item's count
    const auto& items = table.GetIAPShopItem("starter.pack");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], (Item{ItemType::Fragment, 602, 20}));
    auto pack = table.GetIAPPackInfo("starter.pack");
    EXPECT_EQ(pack.packBannerName, "Starter Pack");
    EXPECT_EQ(pack.purchaseLimit, 1);
    EXPECT_EQ(table.ReadPurchaseCountUpdateCode("starter.pack"), 3);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServerDataShopTest, UnknownProductsWarnExceptForTheAmount) {
    // The amount lookup answers 0 in silence, so a caller cannot tell an unknown product from one
    // without an amount.
    EXPECT_EQ(table.ReadCashShopGemCoinAmount("nope"), 0);
    EXPECT_EQ(table.ReadCashShopGemCoinAmount("empty.pack"), 0);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_TRUE(table.GetIAPShopItem("nope").empty());
    EXPECT_EQ(table.GetIAPPackInfo("nope"), ServerDataShop::IAPPackInfo_Struct{});
    // The miss value here is -1 rather than 0, unlike the amount.
    EXPECT_EQ(table.ReadPurchaseCountUpdateCode("nope"), -1);
    EXPECT_EQ(log.Count("Server data shop: Could not read IAP shop item: nope"), 1);
    EXPECT_EQ(log.Count("Server data shop: Could not read IAP pack info: nope"), 1);
    EXPECT_EQ(log.Count("Server data shop:(purchaseCountUpdateCode) Could not read IAP pack info: nope"), 1);
}

TEST_F(ServerDataShopTest, GachaCommonFragmentsByRarityAndBox) {
    // Normal gacha box 2: {1, 2, 4}; every other box: {2, 4, 8, 16, 32}.
    struct Case {
        int32_t rarity, box, expected;
    };
    // Rarity counts from 1, so it reads entry rarity - 1: rarity 3 in box 2 gives the third value,
    // 4, and rarity 5 in box 4 gives the fifth, 32. Box 99 shows that the box number itself is not
    // checked.
    const Case cases[] = {{1, 2, 1}, {3, 2, 4}, {1, 4, 2}, {5, 4, 32}, {5, 5, 32}, {2, 99, 4}};
    for (const Case& c : cases) EXPECT_EQ(table.ReadGachaAdditionalCommonFrag(c.rarity, c.box), c.expected);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(table.ReadGachaAdditionalCommonFrag(0, 2), 0);
    // Rarity 4 is valid for other boxes but lies past the three entries of box 2, so the limit
    // depends on the box. The word in brackets in the warning tells which list was used.
    EXPECT_EQ(table.ReadGachaAdditionalCommonFrag(4, 2), 0);
    EXPECT_EQ(table.ReadGachaAdditionalCommonFrag(6, 4), 0);
    EXPECT_EQ(log.Count("Server data shop: ReadGachaAdditionalCommonFrag incorrect rarity (Normal): 0"), 1);
    EXPECT_EQ(log.Count("Server data shop: ReadGachaAdditionalCommonFrag incorrect rarity (Normal): 4"), 1);
    EXPECT_EQ(log.Count("Server data shop: ReadGachaAdditionalCommonFrag incorrect rarity (Premium): 6"), 1);
}

} // namespace
} // namespace korvath

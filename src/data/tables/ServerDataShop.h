#pragma once
// ServerDataShop: the shop's settings: the in-game currency pack, the store
// packs and what each store product grants, the gacha boxes and prices, and
// the extra common fragments a gacha adds per rarity.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/items/DefinitionManager.h"

namespace korvath {

class ServerDataShop {
public:
    struct IAP_Struct {
        std::string productID;  // the store's product identifier
        std::vector<DefinitionManager::Item> productItemList;

        static void Describe(auto& f) {
            f("productID", &IAP_Struct::productID);
            f("productItemList", &IAP_Struct::productItemList);
        }
        bool operator==(const IAP_Struct&) const = default;
    };

    struct IAPPackInfo_Struct {
        std::string productID;
        std::string packBannerName;
        bool productActive = false;
        std::string productSprite;  // sprite key
        int32_t purchaseLimit = 0;  // -1: unlimited
        // A change restarts the player's purchase count of the pack.
        int32_t purchaseCountUpdateCode = 0;

        static void Describe(auto& f) {
            f("productID", &IAPPackInfo_Struct::productID);
            f("packBannerName", &IAPPackInfo_Struct::packBannerName);
            f("productActive", &IAPPackInfo_Struct::productActive);
            f("productSprite", &IAPPackInfo_Struct::productSprite);
            f("purchaseLimit", &IAPPackInfo_Struct::purchaseLimit);
            f("purchaseCountUpdateCode", &IAPPackInfo_Struct::purchaseCountUpdateCode);
        }
        bool operator==(const IAPPackInfo_Struct&) const = default;
    };

    int32_t inGameCurrencyPack_GemCost = 0;
    int32_t inGameCurrencyPack_LootBoxID = 0;
    std::vector<IAPPackInfo_Struct> iapPackInfoList;
    std::vector<IAP_Struct> iapProductList;
    int32_t normalGacha_LootBoxID = 0;
    int32_t premiumGacha_LootBoxID = 0;
    bool activeEventGacha_0 = false;
    int32_t eventGacha_0_LootBoxID = 0;
    int32_t eventGacha_0_price_1 = 0;  // gems for one draw
    int32_t eventGacha_0_price_10 = 0;  // gems for ten draws
    std::string eventGacha_0_sprite;     // banner sprite key
    std::string eventGacha_0_Navsprite;  // navigation sprite key
    bool activeEventGacha_1 = false;
    int32_t eventGacha_1_LootBoxID = 0;
    int32_t eventGacha_1_price_1 = 0;
    int32_t eventGacha_1_price_10 = 0;
    std::string eventGacha_1_sprite;
    std::string eventGacha_1_Navsprite;
    // Extra common fragments per drawn unit, index rarity - 1.
    std::vector<int32_t> normalRarityAdditionalCommonFrag;   // normal gacha
    std::vector<int32_t> premiumRarityAdditionalCommonFrag;  // every other gacha

    static void Describe(auto& f) {
        f("inGameCurrencyPack_GemCost", &ServerDataShop::inGameCurrencyPack_GemCost);
        f("inGameCurrencyPack_LootBoxID", &ServerDataShop::inGameCurrencyPack_LootBoxID);
        f("iapPackInfoList", &ServerDataShop::iapPackInfoList);
        f("iapProductList", &ServerDataShop::iapProductList);
        f("normalGacha_LootBoxID", &ServerDataShop::normalGacha_LootBoxID);
        f("premiumGacha_LootBoxID", &ServerDataShop::premiumGacha_LootBoxID);
        f("activeEventGacha_0", &ServerDataShop::activeEventGacha_0);
        f("eventGacha_0_LootBoxID", &ServerDataShop::eventGacha_0_LootBoxID);
        f("eventGacha_0_price_1", &ServerDataShop::eventGacha_0_price_1);
        f("eventGacha_0_price_10", &ServerDataShop::eventGacha_0_price_10);
        f("eventGacha_0_sprite", &ServerDataShop::eventGacha_0_sprite);
        f("eventGacha_0_Navsprite", &ServerDataShop::eventGacha_0_Navsprite);
        f("activeEventGacha_1", &ServerDataShop::activeEventGacha_1);
        f("eventGacha_1_LootBoxID", &ServerDataShop::eventGacha_1_LootBoxID);
        f("eventGacha_1_price_1", &ServerDataShop::eventGacha_1_price_1);
        f("eventGacha_1_price_10", &ServerDataShop::eventGacha_1_price_10);
        f("eventGacha_1_sprite", &ServerDataShop::eventGacha_1_sprite);
        f("eventGacha_1_Navsprite", &ServerDataShop::eventGacha_1_Navsprite);
        f("normalRarityAdditionalCommonFrag", &ServerDataShop::normalRarityAdditionalCommonFrag);
        f("premiumRarityAdditionalCommonFrag", &ServerDataShop::premiumRarityAdditionalCommonFrag);
    }

    // itemCount of the product's first item; 0 (no warning) for an unknown
    // product or one that grants nothing.
    int32_t ReadCashShopGemCoinAmount(std::string_view _productID) const;
    // The table's own item list of the product; empty with a warning on a miss.
    const std::vector<DefinitionManager::Item>& GetIAPShopItem(std::string_view _productID) const;
    // The pack record; all empty with a warning on a miss.
    IAPPackInfo_Struct GetIAPPackInfo(std::string_view _productID) const;
    // -1 with a warning on a miss.
    int32_t ReadPurchaseCountUpdateCode(std::string_view _productID) const;
    // The normal gacha's extra common fragments when the box is the normal
    // gacha's, else the premium ones; 0 with a warning for a rarity outside the array.
    int32_t ReadGachaAdditionalCommonFrag(int32_t _rarity, int32_t _lootboxID) const;

private:
    const IAP_Struct* FindProduct(std::string_view _productID) const;
    const IAPPackInfo_Struct* FindPack(std::string_view _productID) const;
};

} // namespace korvath

/*
 * Answers shop queries from two separate lists keyed by product ID, one for a product's items and
 * one for pack details, and from two per-rarity lists of extra gacha amounts. Products and packs
 * are searched independently, so a hit in one list says nothing about the other.
 */
#include "data/tables/ServerDataShop.h"

#include "platform/log/Log.h"

namespace korvath {

const ServerDataShop::IAP_Struct* ServerDataShop::FindProduct(std::string_view _productID) const {
    for (const IAP_Struct& product : iapProductList)
        if (product.productID == _productID) return &product;
    return nullptr;
}

const ServerDataShop::IAPPackInfo_Struct* ServerDataShop::FindPack(std::string_view _productID) const {
    for (const IAPPackInfo_Struct& pack : iapPackInfoList)
        if (pack.productID == _productID) return &pack;
    return nullptr;
}

// Only the first item's count is read. An unknown product and one with an empty item list both
// give 0, and unlike the other readers this one logs nothing.
int32_t ServerDataShop::ReadCashShopGemCoinAmount(std::string_view _productID) const {
    const IAP_Struct* product = FindProduct(_productID);
    if (!product || product->productItemList.empty()) return 0;
    return product->productItemList.front().itemCount;
}

const std::vector<DefinitionManager::Item>& ServerDataShop::GetIAPShopItem(std::string_view _productID) const {
    if (const IAP_Struct* product = FindProduct(_productID)) return product->productItemList;
    Log::Warning("Server data shop: Could not read IAP shop item: ", _productID);
    static const std::vector<DefinitionManager::Item> none;
    return none;
}

ServerDataShop::IAPPackInfo_Struct ServerDataShop::GetIAPPackInfo(std::string_view _productID) const {
    if (const IAPPackInfo_Struct* pack = FindPack(_productID)) return *pack;
    Log::Warning("Server data shop: Could not read IAP pack info: ", _productID);
    return {};
}

int32_t ServerDataShop::ReadPurchaseCountUpdateCode(std::string_view _productID) const {
    if (const IAPPackInfo_Struct* pack = FindPack(_productID)) return pack->purchaseCountUpdateCode;
    Log::Warning("Server data shop:(purchaseCountUpdateCode) Could not read IAP pack info: ", _productID);
    return -1;
}

int32_t ServerDataShop::ReadGachaAdditionalCommonFrag(int32_t _rarity, int32_t _lootboxID) const {
    // Any loot box ID other than the normal one counts as premium, unknown IDs included.
    const bool normal = _lootboxID == normalGacha_LootBoxID;
    const std::vector<int32_t>& extra = normal ? normalRarityAdditionalCommonFrag : premiumRarityAdditionalCommonFrag;
    // Rarity counts from 1: with five entries, 1 to 5 are accepted and 3 reads index 2. The lower
    // bound matters because rarity 0 would give index -1, which becomes a huge size_t.
    if (_rarity < 1 || size_t(_rarity) > extra.size()) {
        Log::Warning(normal ? "Server data shop: ReadGachaAdditionalCommonFrag incorrect rarity (Normal): "
                            : "Server data shop: ReadGachaAdditionalCommonFrag incorrect rarity (Premium): ",
                     _rarity);
        return 0;
    }
    return extra[size_t(_rarity - 1)];
}

} // namespace korvath

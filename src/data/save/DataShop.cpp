/*
 * Maintains the daily fragment offers with the IDs bought from them, and a purchase count per
 * product tagged with an update code. AddPurchaseCount needs an existing entry, which
 * ReadPurchaseCount creates when it finds none.
 */
#include "data/save/DataShop.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace korvath {

void DataShop::UpdateDailyFragDict(const std::vector<shopDailyFragStruct>& _dailyFragData) {
    dailyFragData = _dailyFragData;
    // The purchases belong to the replaced offers; kept, they would mark a fragment offered again
    // as bought.
    purchasedDailyFrag.clear();
}

void DataShop::AddPurchasedFrag(int32_t _fragID) {
    if (std::find(purchasedDailyFrag.begin(), purchasedDailyFrag.end(), _fragID) == purchasedDailyFrag.end())
        purchasedDailyFrag.push_back(_fragID);
}

void DataShop::CheckResetPurchaseCount(const std::string& _productID, int32_t _purchaseCountUpdateCode) {
    for (auto& p : iapPackPurchaseCountList) {
        // An entry that already carries the code keeps its count: 3 purchases under code 4 become
        // 0 on a call with code 5, and further calls with 5 change nothing.
        if (p.productID != _productID || p.purchaseCountUpdateCode == _purchaseCountUpdateCode) continue;
        p.purchaseCount = 0;
        p.purchaseCountUpdateCode = _purchaseCountUpdateCode;
    }
}

int32_t DataShop::ReadPurchaseCount(const std::string& _productID) {
    for (const auto& p : iapPackPurchaseCountList)
        if (p.productID == _productID) return p.purchaseCount;
    iapPackPurchaseCountList.push_back({_productID, 0, 0});
    return 0;
}

void DataShop::AddPurchaseCount(const std::string& _productID, int32_t _val) {
    for (auto& p : iapPackPurchaseCountList) {
        if (p.productID != _productID) continue;
        p.purchaseCount += _val;
        return;
    }
    Log::Warning("User data add purchase count not found: ", _productID);
}

} // namespace korvath

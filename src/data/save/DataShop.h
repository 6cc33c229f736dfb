#pragma once
// DataShop: the save record of the shop: today's fragment offers and what was
// bought of them, store pack purchase counts, and the normal gacha's daily count.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class DataShop {
public:
    struct shopDailyFragStruct {
        int32_t fragID = 0;
        int32_t fragCount = 0;
        int32_t fragPrice = 0;

        static void Describe(auto& f) {
            f("fragID", &shopDailyFragStruct::fragID);
            f("fragCount", &shopDailyFragStruct::fragCount);
            f("fragPrice", &shopDailyFragStruct::fragPrice);
        }
        bool operator==(const shopDailyFragStruct&) const = default;
    };

    struct shopPurchaseCountStruct {
        std::string productID;
        int32_t purchaseCount = 0;
        int32_t purchaseCountUpdateCode = 0;  // the shop table's code the count belongs to

        static void Describe(auto& f) {
            f("productID", &shopPurchaseCountStruct::productID);
            f("purchaseCount", &shopPurchaseCountStruct::purchaseCount);
            f("purchaseCountUpdateCode", &shopPurchaseCountStruct::purchaseCountUpdateCode);
        }
        bool operator==(const shopPurchaseCountStruct&) const = default;
    };

    std::vector<shopDailyFragStruct> dailyFragData;
    std::vector<int32_t> purchasedDailyFrag;  // fragment identifiers bought today, each once
    std::string lastFragRefreshTime;          // stored time, "" never
    std::vector<shopPurchaseCountStruct> iapPackPurchaseCountList;
    int32_t normalGachaCount = 0;             // normal draws since the last daily reset
    std::string lastNormalGachaRefreshTime;   // stored time, "" never

    static void Describe(auto& f) {
        f("dailyFragData", &DataShop::dailyFragData);
        f("purchasedDailyFrag", &DataShop::purchasedDailyFrag);
        f("lastFragRefreshTime", &DataShop::lastFragRefreshTime);
        f("iapPackPurchaseCountList", &DataShop::iapPackPurchaseCountList);
        f("normalGachaCount", &DataShop::normalGachaCount);
        f("lastNormalGachaRefreshTime", &DataShop::lastNormalGachaRefreshTime);
    }

    void AddNormalGachaCount(int32_t _amount) { normalGachaCount += _amount; }
    void ResetNormalGachaCount() { normalGachaCount = 0; }
    // New offers for the day; nothing of them is bought yet.
    void UpdateDailyFragDict(const std::vector<shopDailyFragStruct>& _dailyFragData);
    void AddPurchasedFrag(int32_t _fragID);
    // Every entry of the product counted under another code starts again at 0 under this one.
    void CheckResetPurchaseCount(const std::string& _productID, int32_t _purchaseCountUpdateCode);
    // A product seen for the first time gets an entry (count 0, code 0), so the next save holds it.
    int32_t ReadPurchaseCount(const std::string& _productID);
    // Logged when the product has no entry.
    void AddPurchaseCount(const std::string& _productID, int32_t _val);
};

} // namespace korvath

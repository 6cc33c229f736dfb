#pragma once
// DataInventory: the save record of what the player holds: coins, gems,
// common fragments, event passes, unit fragments, the time-gated loot boxes
// waiting in the inventory and the opener slots that are opening boxes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace korvath {

class DataInventory {
public:
    struct fragmentDataStruct {
        int32_t fragmentID = 0;  // the unit identifier
        int32_t fragmentCount = 0;

        static void Describe(auto& f) {
            f("fragmentID", &fragmentDataStruct::fragmentID);
            f("fragmentCount", &fragmentDataStruct::fragmentCount);
        }
        bool operator==(const fragmentDataStruct&) const = default;
    };

    static constexpr int kNewRecordOpenerSlots = 5;

    std::vector<fragmentDataStruct> fragmentData;  // at most one entry per fragment
    // Boxes waiting, in order of arrival; the same box may appear several times.
    std::vector<int32_t> timeGatedLootBoxIDList;
    // Per opener slot, the box being opened, -1 for an empty slot.
    std::vector<int32_t> timeGatedLootBoxOpener_BoxID = std::vector<int32_t>(kNewRecordOpenerSlots, -1);
    // Per opener slot, the stored time the box finishes opening; "" for an empty slot.
    std::vector<std::string> timeGatedLootBoxOpener_CompleteTime =
        std::vector<std::string>(kNewRecordOpenerSlots, "");

    static void Describe(auto& f) {
        f("coin", &DataInventory::coin);
        f("gem", &DataInventory::gem);
        f("commonFragCount", &DataInventory::commonFragCount);
        f("explorePassCount", &DataInventory::explorePassCount);
        f("trainingPassCount", &DataInventory::trainingPassCount);
        f("fragmentData", &DataInventory::fragmentData);
        f("timeGatedLootBoxIDList", &DataInventory::timeGatedLootBoxIDList);
        f("timeGatedLootBoxOpener_BoxID", &DataInventory::timeGatedLootBoxOpener_BoxID);
        f("timeGatedLootBoxOpener_CompleteTime", &DataInventory::timeGatedLootBoxOpener_CompleteTime);
    }

    // Raised after every coin, gem or common-fragment call, refused or not,
    // for the menu's currency bar and the shop's fragment count.
    static inline thread_local Event<> onCoinChanged;
    static inline thread_local Event<> onGemChanged;
    static inline thread_local Event<> onCommonFragChanged;

    int32_t ReadCoinAmount() const { return coin; }
    int32_t ReadGemCount() const { return gem; }
    int32_t ReadCommonFragCount() const { return commonFragCount; }
    int32_t ReadExplorePassCount() const { return explorePassCount; }
    int32_t ReadTrainingPassCount() const { return trainingPassCount; }

    // A negative amount spends. Spending below 0 is refused, not clamped: the
    // counter stays, "Not enough ..." is logged and the call returns false.
    bool AddCoin(int32_t _amount);
    bool AddGem(int32_t _amount);
    bool AddCommonFrag(int32_t _amount);
    bool AddExplorePass(int32_t _amount);
    bool AddTrainingPass(int32_t _amount);

    // Count of the first entry of that fragment, 0 when none.
    int32_t ReadFragmentCount(int32_t _fragmentID) const;
    // Adding (0 or more) creates the entry when needed; spending needs an entry
    // that stays at 0 or more, else false. No warnings.
    bool AddFragment(int32_t _fragmentID, int32_t _fragmentCount);

    void AddTGLootBox(int32_t _lootboxID);
    // Puts the box into the first empty opener slot and takes one occurrence of
    // it off the waiting list; false (logged) when every slot is in use.
    bool ActivateTGLootBox(int32_t _lootboxID, const std::string& _completeTime);
    // Slot operations. An index outside the opener arrays is a caller's fault:
    // logged, nothing changes, reads give "" or -1.
    void AssignOpenerFinishTime(int _openerIndex, const std::string& _finishTime);
    std::string ReadOpenerFinishTime(int _openerIndex) const;
    int32_t ReadOpenerLootBoxID(int _openerIndex) const;
    void EmptyOpener(int _openerIndex);
    bool ReadHaveEmptyOpener() const;
    bool ReadIsOpenerUsed(int _openerIndex) const;

private:
    friend class SaveRecordCheck;  // raises negative counters of a damaged file

    int32_t coin = 0;
    int32_t gem = 0;
    int32_t commonFragCount = 0;
    int32_t explorePassCount = 0;
    int32_t trainingPassCount = 0;

    bool ValidOpener(int _openerIndex, const char* operation) const;
};

} // namespace korvath

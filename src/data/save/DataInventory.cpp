/*
 * Changes the player's currencies, passes, fragments and time-gated loot boxes in place. The coin,
 * gem, common-fragment and pass counters share one add-or-spend helper. A box enters the waiting
 * list through AddTGLootBox, moves to an opener slot through ActivateTGLootBox, and is gone once
 * EmptyOpener frees that slot. The slots are two parallel vectors under one index, where -1 in the
 * ID vector marks a free slot; the calls that take a slot index check it against both vectors
 * first.
 */
#include "data/save/DataInventory.h"

#include <algorithm>
#include <limits>

#include "platform/log/Log.h"

namespace korvath {

namespace {

// The one rule of every counter: spending below 0 is refused, a sum past the
// int32 range saturates.
bool AddToCounter(int32_t& counter, int32_t amount, const char* refusal) {
    // Held in 64 bits so both limits are tested on the true sum: 50 with -80 gives -30 and is
    // refused, while 2147483647 with 1 stays at 2147483647.
    const int64_t sum = int64_t(counter) + amount;
    if (sum < 0) {
        Log::Warning(refusal);
        return false;
    }
    counter = int32_t(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    return true;
}

} // namespace

bool DataInventory::AddCoin(int32_t _amount) {
    const bool done = AddToCounter(coin, _amount, "Not enough coin");
    // Raised after the counter is settled, and without arguments, so a listener has to read the
    // amount from the record itself and then gets the final value.
    onCoinChanged.Raise();
    return done;
}

bool DataInventory::AddGem(int32_t _amount) {
    const bool done = AddToCounter(gem, _amount, "Not enough gem");
    onGemChanged.Raise();
    return done;
}

bool DataInventory::AddCommonFrag(int32_t _amount) {
    const bool done = AddToCounter(commonFragCount, _amount, "Not enough commonFrag");
    onCommonFragChanged.Raise();
    return done;
}

bool DataInventory::AddExplorePass(int32_t _amount) {
    // Passes have no event, so code that shows them has to read the count again after a change.
    return AddToCounter(explorePassCount, _amount, "Not enough explore pass");
}

bool DataInventory::AddTrainingPass(int32_t _amount) {
    return AddToCounter(trainingPassCount, _amount, "Not enough training pass");
}

int32_t DataInventory::ReadFragmentCount(int32_t _fragmentID) const {
    for (const auto& f : fragmentData)
        if (f.fragmentID == _fragmentID) return f.fragmentCount;
    return 0;
}

bool DataInventory::AddFragment(int32_t _fragmentID, int32_t _fragmentCount) {
    auto it = std::find_if(fragmentData.begin(), fragmentData.end(),
                           [&](const auto& f) { return f.fragmentID == _fragmentID; });
    // Zero counts as adding, so an unknown fragment with amount 0 still gets an entry with count
    // 0.
    if (_fragmentCount >= 0) {
        if (it == fragmentData.end()) {
            fragmentData.push_back({_fragmentID, _fragmentCount});
        } else {
            it->fragmentCount = int32_t(
                std::min<int64_t>(int64_t(it->fragmentCount) + _fragmentCount, std::numeric_limits<int32_t>::max()));
        }
        return true;
    }
    // The end test must come first, since the second half dereferences the iterator. Spending
    // everything is allowed and keeps the entry: 5 with -5 leaves 0, while 5 with -6 returns false
    // and leaves 5.
    if (it == fragmentData.end() || int64_t(it->fragmentCount) + _fragmentCount < 0) return false;
    it->fragmentCount += _fragmentCount;
    return true;
}

void DataInventory::AddTGLootBox(int32_t _lootboxID) { timeGatedLootBoxIDList.push_back(_lootboxID); }

bool DataInventory::ActivateTGLootBox(int32_t _lootboxID, const std::string& _completeTime) {
    for (size_t i = 0; i < timeGatedLootBoxOpener_BoxID.size(); ++i) {
        // The lowest free slot wins: with IDs 7, -1, -1 the box goes into slot 1.
        if (timeGatedLootBoxOpener_BoxID[i] != -1) continue;
        timeGatedLootBoxOpener_BoxID[i] = _lootboxID;
        // Nothing here forces the two vectors to equal length, so the index is checked again
        // before the time is written.
        if (i < timeGatedLootBoxOpener_CompleteTime.size()) timeGatedLootBoxOpener_CompleteTime[i] = _completeTime;
        auto waiting = std::find(timeGatedLootBoxIDList.begin(), timeGatedLootBoxIDList.end(), _lootboxID);
        // Only the first match goes: 4, 7, 4 becomes 7, 4 after activating 4. A box that was not
        // waiting still takes the slot.
        if (waiting != timeGatedLootBoxIDList.end()) timeGatedLootBoxIDList.erase(waiting);
        return true;
    }
    Log::Info("Time gated loot box: Cannot activate: No empty opener slot avaliable");
    return false;
}

bool DataInventory::ValidOpener(int _openerIndex, const char* operation) const {
    // Both lengths are tested so that a caller may index either vector after a true result.
    if (_openerIndex >= 0 && size_t(_openerIndex) < timeGatedLootBoxOpener_BoxID.size() &&
        size_t(_openerIndex) < timeGatedLootBoxOpener_CompleteTime.size())
        return true;
    Log::Error("DataInventory ", operation, ": no opener slot ", _openerIndex, " (the record has ",
               timeGatedLootBoxOpener_BoxID.size(), ")");
    return false;
}

void DataInventory::AssignOpenerFinishTime(int _openerIndex, const std::string& _finishTime) {
    if (ValidOpener(_openerIndex, "AssignOpenerFinishTime"))
        timeGatedLootBoxOpener_CompleteTime[size_t(_openerIndex)] = _finishTime;
}

std::string DataInventory::ReadOpenerFinishTime(int _openerIndex) const {
    return ValidOpener(_openerIndex, "ReadOpenerFinishTime") ? timeGatedLootBoxOpener_CompleteTime[size_t(_openerIndex)]
                                                             : "";
}

int32_t DataInventory::ReadOpenerLootBoxID(int _openerIndex) const {
    return ValidOpener(_openerIndex, "ReadOpenerLootBoxID") ? timeGatedLootBoxOpener_BoxID[size_t(_openerIndex)] : -1;
}

void DataInventory::EmptyOpener(int _openerIndex) {
    if (!ValidOpener(_openerIndex, "EmptyOpener")) return;
    // The -1 is what frees the slot; the time is cleared with it so that the finished box's time
    // is not read for an empty slot.
    timeGatedLootBoxOpener_BoxID[size_t(_openerIndex)] = -1;
    timeGatedLootBoxOpener_CompleteTime[size_t(_openerIndex)] = "";
}

bool DataInventory::ReadHaveEmptyOpener() const {
    return std::find(timeGatedLootBoxOpener_BoxID.begin(), timeGatedLootBoxOpener_BoxID.end(), -1) !=
           timeGatedLootBoxOpener_BoxID.end();
}

bool DataInventory::ReadIsOpenerUsed(int _openerIndex) const {
    return ValidOpener(_openerIndex, "ReadIsOpenerUsed") && timeGatedLootBoxOpener_BoxID[size_t(_openerIndex)] != -1;
}

} // namespace korvath

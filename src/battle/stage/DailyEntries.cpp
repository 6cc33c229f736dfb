/*
 * Answers whether a daily level can be entered and takes the price of one entry from the save
 * records, keeping no state of its own. One missing record counts as 0, so the other can still
 * allow entry. Spend does not check that a pass is left, so CanEnter has to hold before it.
 */
#include "battle/stage/DailyEntries.h"

#include "data/save/DataEvents.h"
#include "data/save/DataInventory.h"

namespace korvath {

int32_t DailyEntries::EntriesLeft(const DataEvents* events, bool training) {
    if (!events) return 0;
    return training ? events->ReadTrainingDailyEntryTimes() : events->ReadExploreDailyEntryTimes();
}

int32_t DailyEntries::PassesLeft(const DataInventory* inventory, bool training) {
    if (!inventory) return 0;
    return training ? inventory->ReadTrainingPassCount() : inventory->ReadExplorePassCount();
}

bool DailyEntries::CanEnter(const DataEvents* events, const DataInventory* inventory, bool training) {
    return EntriesLeft(events, training) > 0 || PassesLeft(inventory, training) > 0;
}

void DailyEntries::Spend(DataEvents& events, DataInventory& inventory, bool training) {
    if (training) {
        // With 1 free entry and 2 passes, the first call takes the free entry and the second a
        // pass.
        if (events.ReadTrainingDailyEntryTimes() > 0) events.AddTrainingDailyEntryTimes(-1);
        else inventory.AddTrainingPass(-1);
    } else {
        if (events.ReadExploreDailyEntryTimes() > 0) events.AddExploreDailyEntryTimes(-1);
        else inventory.AddExplorePass(-1);
    }
}

} // namespace korvath

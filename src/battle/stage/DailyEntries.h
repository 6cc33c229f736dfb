#pragma once
// DailyEntries: the entries of the two daily levels, the explore map and the
// training. A level may be entered while the day's free entries or the passes
// of the inventory last; playing it uses a free entry first, then a pass.

#include <cstdint>

namespace korvath {

class DataEvents;
class DataInventory;

struct DailyEntries {
    // What is left for the training (`training`) or the explore map; 0 without the record.
    static int32_t EntriesLeft(const DataEvents* events, bool training);
    static int32_t PassesLeft(const DataInventory* inventory, bool training);
    static bool CanEnter(const DataEvents* events, const DataInventory* inventory, bool training);
    // Uses one entry: a free one while the day has some, else a pass.
    static void Spend(DataEvents& events, DataInventory& inventory, bool training);
};

} // namespace korvath

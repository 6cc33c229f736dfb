#include "data/tables/ServerDataUnitStat.h"

#include "data/tables/TableMath.h"
#include "platform/log/Log.h"

namespace korvath {

ServerDataUnitStat::unitStatStruct ServerDataUnitStat::GetUnitStat(int32_t _unitID, int32_t _level) const {
    // 1. The first record of the unit.
    const unitStatStruct* found = nullptr;
    for (const unitStatStruct& record : unitStatList) {
        if (record.unitID == _unitID) {
            found = &record;
            break;
        }
    }
    if (!found) {
        Log::Warning("get unit stat error: id = ", _unitID, " , level: ", _level);
        unitStatStruct missing;
        missing.unitID = kMissingUnitID;
        return missing;
    }

    // 2. From level 20 on a unit scales as one level higher.
    const int32_t effectiveLevel = _level >= 20 ? _level + 1 : _level;
    const int32_t levelsGained = effectiveLevel - 1;

    unitStatStruct scaled = *found;
    scaled.groupLv = 0;

    // 3. Hit points in single precision, one rounding per step as written.
    float hp = found->hp * float(levelsGained);
    hp = hp * found->levelMultiplier;
    hp = hp + found->hp;
    scaled.hp = float(RoundHalfToEven(double(hp)));

    // 4. Attack: the integer product first (wide, so no overflow), then float.
    float atk = float(int64_t(found->atk) * int64_t(levelsGained));
    atk = atk * found->levelMultiplier;
    atk = atk + float(found->atk);
    scaled.atk = RoundHalfToEvenInt(double(atk));
    return scaled;
}

} // namespace korvath

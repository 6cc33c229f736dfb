#pragma once
// DataAlbum: the save record of the player's unit collection: each owned
// unit's level and skins, at most one entry per unit.

#include <cstdint>
#include <vector>

namespace korvath {

class DataAlbum {
public:
    struct unitDataStruct {
        int32_t unitID = 0;
        int32_t unitLevel = 0;                    // 1 or more once owned
        int32_t currentUnitSkin = 0;              // 0 is the base skin
        std::vector<int32_t> unlockedUnitSkin{0};

        static void Describe(auto& f) {
            f("unitID", &unitDataStruct::unitID);
            f("unitLevel", &unitDataStruct::unitLevel);
            f("currentUnitSkin", &unitDataStruct::currentUnitSkin);
            f("unlockedUnitSkin", &unitDataStruct::unlockedUnitSkin);
        }
        bool operator==(const unitDataStruct&) const = default;
    };

    std::vector<unitDataStruct> unitData;

    static void Describe(auto& f) { f("unitData", &DataAlbum::unitData); }

    bool ContainUnit(int32_t _unitID) const;
    // 0 for a unit not owned, without a warning.
    int32_t ReadUnitLevel(int32_t _unitID) const;
    // False when already owned; else appends the unit at max(level, 0), base skin.
    bool AddUnit(int32_t _unitID, int32_t _unitLevel);
    // False when not owned; the level never drops below 1.
    bool AddUnitLevel(int32_t _unitID, int32_t _addLevelAmount);
    // False for a level of 0 or less (logged) or a unit not owned.
    bool ModifyUnitLevel(int32_t _unitID, int32_t _unitLevel);
    bool RemoveUnit(int32_t _unitID);
    // For a unit not owned these log the album's warning and return 0, [0], false.
    int32_t ReadCurrentSkin(int32_t _unitID) const;
    std::vector<int32_t> ReadUnlockedSkinList(int32_t _unitID) const;
    bool ReadSkinUnlocked(int32_t _unitID, int32_t _skinID) const;
    // Developer tools only.
    void DebugDeleteAllUnit();

private:
    unitDataStruct* Find(int32_t _unitID);
    const unitDataStruct* Find(int32_t _unitID) const;
    const unitDataStruct* FindOrWarn(int32_t _unitID) const;
};

} // namespace korvath

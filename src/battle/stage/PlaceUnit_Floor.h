#pragma once
// PlaceUnit_Floor: one deployment tile. It holds the unit standing on it,
// remembers it in the preference store ("SaveUnit" + tile name) so the
// formation survives from battle to battle, and drops units the stage bans.

#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class BattleFlow;
class UnitList;
class LevelEditor;

class PlaceUnit_Floor : public Behaviour {
public:
    bool haveUnit = false;
    bool haveBan = false;  // the saved unit was banned by the stage
    Ref<GameObject> unit;
    int32_t unitID = 0;

    // Found on creation through the object named "GameManager".
    Ref<BattleFlow> battleFlow;
    Ref<UnitList> unitList;
    Ref<LevelEditor> levelEditor;

    void Awake() override;

    // Reads the tile's saved unit, if any.
    void LoadUnitID();
    // Forgets the tile's saved unit (it is being moved or restored).
    void ChangeUnitPlace();
    // Remembers the unit standing on the tile.
    void SaveUnit();
    // Applies the stage's bans to unitID, then restores the unit.
    void SpawnUnit();
    void DestroyAllUnit();

    // The tile's preference key.
    std::string SaveKey() const;

    static void Describe(auto&) {}

private:
    bool IsBanned(int32_t _unitID) const;
    Routine IESpawnUnit();
    void FindManagers();
};

} // namespace korvath

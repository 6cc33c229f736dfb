#pragma once
// UIEnemyUnitDataManager: the battle HUD's enemy information panel, one entry
// per enemy unit type of the stage with its level, number and features.

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UIEnemyUnitDataManager : public Behaviour {
public:
    struct enemyDetails {
        int32_t unitId = 0, unitLevel = 0, unitNum = 0;

        static void Describe(auto& f) {
            f("unitId", &enemyDetails::unitId);
            f("unitLevel", &enemyDetails::unitLevel);
            f("unitNum", &enemyDetails::unitNum);
        }
        bool operator==(const enemyDetails&) const = default;
    };

    Ref<GameObject> unitData;  // entry template (inactive, holds a UIEnemyUnitDataExpand)
    Ref<GameObject> content;   // parent of the entries
    Ref<GameObject> panel;
    bool isActive = false;

    // Called once by stage setup after the enemies are spawned.
    void InputEnemyDetails(const std::vector<enemyDetails>& enemyDetailList);
    // Shows or hides the panel.
    void OpenPanelButton();

    static void Describe(auto& f) {
        f("unitData", &UIEnemyUnitDataManager::unitData);
        f("content", &UIEnemyUnitDataManager::content);
        f("panel", &UIEnemyUnitDataManager::panel);
        f("isActive", &UIEnemyUnitDataManager::isActive);
    }
};

} // namespace korvath

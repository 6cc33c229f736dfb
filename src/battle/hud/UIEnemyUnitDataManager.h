#pragma once
// UIEnemyUnitDataManager: the battle HUD's enemy information panel, one entry
// per enemy unit type of the stage with its level, number and features.

#include <vector>

#include "battle/stage/LevelEditor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UIEnemyUnitDataManager : public Behaviour {
public:
    using enemyDetails = LevelEditor::enemyDetails;

    Ref<GameObject> unitData;  // entry template (inactive, holds a UIEnemyUnitDataExpand)
    Ref<GameObject> content;   // parent of the entries
    Ref<GameObject> panel;
    bool isActive = false;

    // Fills the panel once stage setup has spawned the enemies.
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

#pragma once
// UIEnemyUnitDataManager: the battle HUD's enemy information panel, one entry
// per enemy unit type of the stage with its level, number and features, its
// portrait in the enemy's colours; a tapped entry shows its details.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/stage/LevelEditor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UIEnemyUnitDataExpand;

class UIEnemyUnitDataManager : public Behaviour {
public:
    using enemyDetails = LevelEditor::enemyDetails;

    Ref<GameObject> unitData;  // entry template (inactive, holds a UIEnemyUnitDataExpand)
    Ref<GameObject> content;   // parent of the entries
    Ref<GameObject> panel;
    // Template of an entry's details (inactive, a Text inside), put under the entry.
    Ref<GameObject> unitDetails;
    bool isActive = false;

    // Fills the panel once stage setup has spawned the enemies.
    void InputEnemyDetails(const std::vector<enemyDetails>& enemyDetailList);
    // Shows or hides the panel.
    void OpenPanelButton();
    // An entry's button: opens its details and closes any other's, or closes its own.
    void ToggleEntry(UIEnemyUnitDataExpand& entry);
    // The details of a unit at a level: its name, then its hit points and attack.
    static std::string DetailsText(int32_t unitId, int32_t unitLevel);

    static void Describe(auto& f) {
        f("unitData", &UIEnemyUnitDataManager::unitData);
        f("content", &UIEnemyUnitDataManager::content);
        f("panel", &UIEnemyUnitDataManager::panel);
        f("unitDetails", &UIEnemyUnitDataManager::unitDetails);
        f("isActive", &UIEnemyUnitDataManager::isActive);
    }
};

} // namespace korvath

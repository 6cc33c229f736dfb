#pragma once
// GameManager: the battle scene's registry. It holds the scene's main
// components so that the HUD's panels reach each other and the stage.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UIManager;
class LevelEditor;
class HeroSkillManager;
class PlayerUnitData;
class PlaceUnitManager;
class FloorLevel;
class Camera;
class UITipManager;
class UIEnemyUnitDataManager;

class GameManager : public Behaviour {
public:
    static inline thread_local Ref<GameManager> instance;

    Ref<HeroSkillManager> heroSkillManager;
    Ref<UIManager> uIManager;
    Ref<LevelEditor> levelEditor;
    Ref<PlayerUnitData> playerUnitData;
    Ref<PlaceUnitManager> placeUnitManager;
    Ref<Component> gameplayCamera;  // the battle camera, once it exists
    Ref<FloorLevel> floorLevel;
    Ref<Camera> uiCamera;
    Ref<UITipManager> uITipManager;
    Ref<UIEnemyUnitDataManager> uIEnemyUnitDataManager;

    void Awake() override;

    static void Describe(auto& f) {
        f("heroSkillManager", &GameManager::heroSkillManager);
        f("uIManager", &GameManager::uIManager);
        f("levelEditor", &GameManager::levelEditor);
        f("playerUnitData", &GameManager::playerUnitData);
        f("placeUnitManager", &GameManager::placeUnitManager);
        f("floorLevel", &GameManager::floorLevel);
        f("uiCamera", &GameManager::uiCamera);
        f("uITipManager", &GameManager::uITipManager);
        f("uIEnemyUnitDataManager", &GameManager::uIEnemyUnitDataManager);
    }
};

} // namespace korvath

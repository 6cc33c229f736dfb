#pragma once
// GameManager: the battle scene's registry. It holds the scene's main
// components so that units and panels reach the HUD and its neighbours.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UIManager;
class LevelEditor;

class GameManager : public Behaviour {
public:
    static inline thread_local Ref<GameManager> instance;

    Ref<UIManager> uIManager;
    Ref<LevelEditor> levelEditor;

    void Awake() override;

    static void Describe(auto& f) {
        f("uIManager", &GameManager::uIManager);
        f("levelEditor", &GameManager::levelEditor);
    }
};

} // namespace korvath

#pragma once
// LevelEditor: the stage setup of the battle scene. It holds the stage's rule,
// time limit and key target type, the two army folders, the game mode and the
// deployment counters of cost and unit count.

#include <cstdint>
#include <string>

#include "battle/stage/GameMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class LevelEditor : public Behaviour {
public:
    using GameMode = korvath::GameMode;

    static inline thread_local Ref<LevelEditor> instance;

    // The rule: "eliminate", "killTarget", "timer", "daily_coin" or "daily_exp".
    std::string gamerule;
    int32_t time = 0;     // the time limit of the timed rules, in seconds
    std::string target;   // under "killTarget": the key targets' unit type name
    Ref<GameObject> allyFolder;
    Ref<GameObject> enemyFolder;
    GameMode gameMode = GameMode::Main;

    // Deployment counters.
    int32_t nowCost = 0;
    int32_t maxCost = 0;
    int32_t nowUnitNum = 0;
    int32_t maxUnitNum = 0;

    void Awake() override;

    static void Describe(auto& f) {
        f("gamerule", &LevelEditor::gamerule);
        f("time", &LevelEditor::time);
        f("target", &LevelEditor::target);
        f("allyFolder", &LevelEditor::allyFolder);
        f("enemyFolder", &LevelEditor::enemyFolder);
        f("gameMode", &LevelEditor::gameMode);
        f("maxCost", &LevelEditor::maxCost);
        f("maxUnitNum", &LevelEditor::maxUnitNum);
    }
};

} // namespace korvath

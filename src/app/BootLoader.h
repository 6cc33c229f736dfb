#pragma once
// BootLoader: the first scene's one component. It makes the long-lived
// managers, waits until the tables, the save and the unit content are in, and
// then opens the first scene through the scene flow.

#include <string>

#include "data/tables/GameMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace korvath {

class BootLoader : public Behaviour {
public:
    std::string firstScene = "GamePlay";
    GameMode gameMode = GameMode::Main;
    // Set once the first scene has been asked for.
    bool done = false;

    void Start() override;

    // Registers a scene "Boot" holding a BootLoader that opens `firstScene`.
    static void RegisterBootScene(std::string firstScene, GameMode gameMode = GameMode::Main);

private:
    Routine IEBoot();
};

} // namespace korvath

#include "battle/hud/GameManager.h"

#include "battle/hud/UIManager.h"
#include "battle/stage/LevelEditor.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(GameManager);

void GameManager::Awake() { instance = this; }

} // namespace korvath

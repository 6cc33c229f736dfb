#include "battle/hud/UIManager.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UIManager);

void UIManager::Awake() { instance = this; }

} // namespace korvath

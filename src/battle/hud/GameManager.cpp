/*
 * Registers the component and stores the awakened object in the static instance, so a GameManager
 * that awakes later on the same thread replaces an earlier one.
 */
#include "battle/hud/GameManager.h"

#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITipManager.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/FloorLevel.h"
#include "battle/stage/LevelEditor.h"
#include "platform/render/Camera.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(GameManager);

void GameManager::Awake() { instance = this; }

} // namespace korvath

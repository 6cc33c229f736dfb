/*
 * Publishes the battle's shared state through the instance reference on waking.
 */
#include "battle/stage/BattleFlow.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(BattleFlow);

void BattleFlow::Awake() { instance = this; }

} // namespace korvath

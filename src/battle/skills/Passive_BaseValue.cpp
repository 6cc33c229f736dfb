#include "battle/skills/Passive_BaseValue.h"

#include "battle/skills/PassiveStat.h"
#include "battle/stage/BattleFlow.h"
#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_BaseValue);

void Passive_BaseValue::Start() {
    // The level is read when the battle starts, not on the first frame.
    if (BattleFlow* flow = BattleFlow::instance.get())
        battleStart_ = flow->battleStartEvent.SubscribeScoped([this] { BindLevel(); });
}

void Passive_BaseValue::Update() {
    if (getValue || !GateOpen() || !unitStat) return;
    PassiveStat::ApplyStandardBonus(*unitStat, StatKind(myType), value, false);
    getValue = true;
}

} // namespace korvath

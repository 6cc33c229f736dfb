#include "battle/skills/Passive_EndGameBonus.h"

#include "battle/stage/BattleFlow.h"
#include "battle/stage/GameRule.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_EndGameBonus);

void Passive_EndGameBonus::Update() {
    // Gated on the victory, not on the passive flag (which drops at the end).
    const GameRule* rule = GameRule::instance.get();
    if (getValue || level <= 0 || !rule || !rule->vectory) return;
    BattleFlow* flow = BattleFlow::instance.get();
    if (!flow) return;
    getValue = true;
    if (myType == bounsType::EXP) {
        ShowEffect(UnitList::EffectType::MoreEXP);
        flow->rewards_EXPBouns += value / 100;
    } else if (myType == bounsType::Coin) {
        ShowEffect(UnitList::EffectType::MoreMoney);
        flow->rewards_CoinBouns += value / 100;
    }
}

} // namespace korvath

#include "battle/skills/Passive_EndGameBonus.h"

#include "battle/hud/UIManager.h"
#include "battle/stage/GameRule.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_EndGameBonus);

void Passive_EndGameBonus::Update() {
    // Gated on the victory, not on the HUD's passive flag (which drops at the end).
    const GameRule* rule = GameRule::instance.get();
    if (getValue || level <= 0 || !rule || !rule->vectory) return;
    UIManager* ui = UIManager::instance.get();
    if (!ui) return;
    getValue = true;
    if (myType == bounsType::EXP) {
        ShowEffect(UnitList::EffectType::MoreEXP);
        ui->rewards_EXPBouns += value / 100;
    } else if (myType == bounsType::Coin) {
        ShowEffect(UnitList::EffectType::MoreMoney);
        ui->rewards_CoinBouns += value / 100;
    }
}

} // namespace korvath

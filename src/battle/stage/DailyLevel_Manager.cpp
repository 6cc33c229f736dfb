/*
 * Stands one copy of the chosen template on each target point that is set, turns it to the enemy
 * side and adds its navigator to GameRule's enemy list, if there is a rule. The variant is read
 * from LevelEditor once, so stage setup must have filled it before Start.
 */
#include "battle/stage/DailyLevel_Manager.h"

#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(DailyLevel_Manager);

void DailyLevel_Manager::Start() {
    gameRule = GameRule::instance;
    if (const LevelEditor* stage = LevelEditor::instance.get()) targetPFNum = stage->dailyEXP_TargetPF;
    if (targetPFNum < 0 || size_t(targetPFNum) >= targetPF.size()) {
        Log::Warning("DailyLevel_Manager: no target template for variant ", targetPFNum);
        return;
    }
    const Prefab* target = targetPF[size_t(targetPFNum)].Get();
    if (!target) return;  // PrefabRef has logged the missing key
    for (const Ref<GameObject>& point : target_tranform) {
        if (!point) continue;
        Transform& at = point->transform();
        Instantiate(*target, at.position(), at.rotation(), &at);
        // Searched from the point because the target was just placed under it; a template without
        // a navigator stands there unlisted.
        UnitNavigator* navigator = point->GetComponentInChildren<UnitNavigator>();
        if (!navigator) continue;
        // The targets stand on the enemy side whatever their template says.
        if (UnitStat* stat = navigator->GetComponent<UnitStat>()) stat->ChangeFaction(UnitStat::Faction::Enemy);
        if (gameRule) gameRule->enemyList.emplace_back(navigator);
    }
}

} // namespace korvath

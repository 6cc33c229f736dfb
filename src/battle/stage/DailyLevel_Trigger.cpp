/*
 * Registers a map section's targets with the battle's rule and raises their lives with the map's
 * level, then grows the map on first entry. Either manager may be absent, and the steps that need
 * it are then skipped.
 */
#include "battle/stage/DailyLevel_Trigger.h"

#include "battle/stage/DailyLevel_Map.h"
#include "battle/stage/GameRule.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(DailyLevel_Trigger);

void DailyLevel_Trigger::Start() {
    if (GameObject* manager = GameObject::Find("MapManager")) mapManager = manager->GetComponent<DailyLevel_Map>();
    if (GameObject* manager = GameObject::Find("GameManager")) gameRule = manager->GetComponent<GameRule>();
    if (!mapManager) Log::Warning("DailyLevel_Trigger: no MapManager with a DailyLevel_Map for ", gameObject().name);
    for (const Ref<UnitNavigator>& target : tree_Object)
        if (target) RegisterTarget(*target);
}

void DailyLevel_Trigger::RegisterTarget(UnitNavigator& target) {
    if (gameRule) gameRule->enemyList.emplace_back(&target);
    UnitStat* stat = target.GetComponent<UnitStat>();
    if (!stat) return;
    // The targets stand on the enemy side whatever their template says.
    stat->ChangeFaction(UnitStat::Faction::Enemy);
    if (isDefault || !mapManager) return;
    // Adds half of tempLives per level above the first: with tempLives 100, nowLevel 3 adds 100
    // and nowLevel 1 adds nothing.
    stat->maxLives += stat->tempLives * float(mapManager->nowLevel - 1) * 0.5f;
    // A target that has already taken its first frame starts from the raised lives too.
    stat->lives = stat->maxLives;
}

void DailyLevel_Trigger::OnTriggerEnter(Collider& other) {
    if (hit || other.gameObject().tag != "Unit") return;
    // Latched before the map grows, so further contacts cannot add another section.
    hit = true;
    if (mapManager) mapManager->RenderMap(thisMap ? *thisMap : gameObject());
}

} // namespace korvath

/*
 * Turns a list of enemy details into panel entries and toggles the panel. Each detail gets a clone
 * of the template under the content object, and each widget is filled only if it is bound. The
 * sprite and stat tables may be missing; the level and number are still written then.
 */
#include "battle/hud/UIEnemyUnitDataManager.h"

#include <string>

#include "battle/hud/UIEnemyUnitDataExpand.h"
#include "data/content/ServerDataProcessor.h"
#include "data/tables/ServerDataSpriteData.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UIEnemyUnitDataManager);

void UIEnemyUnitDataManager::InputEnemyDetails(const std::vector<enemyDetails>& enemyDetailList) {
    if (!unitData || !content) {
        Log::Warning("UIEnemyUnitDataManager: no entry template or content on ", gameObject().name);
        return;
    }
    const ServerDataUnitStat* stats = ServerDataProcessor::serverDataUnitStat.get();
    const ServerDataSpriteData* sprites = ServerDataProcessor::serverDataSpriteData.get();
    for (const enemyDetails& details : enemyDetailList) {
        GameObject& entry = Instantiate(*unitData, &content->transform());
        entry.SetActive(true);
        UIEnemyUnitDataExpand* expand = entry.GetComponent<UIEnemyUnitDataExpand>();
        if (!expand) continue;
        if (expand->unit_Icon && sprites) expand->unit_Icon->sprite = sprites->ReadUnitSprite(details.unitId);
        if (expand->unit_Level) expand->unit_Level->text = "LV" + std::to_string(details.unitLevel);
        if (expand->unit_Num) expand->unit_Num->text = "X" + std::to_string(details.unitNum);
        // The features text is read from the unit's level 1 record, whatever level the enemy has.
        if (expand->unit_Skill && stats) expand->unit_Skill->text = stats->GetUnitStat(details.unitId, 1).unitFeatures;
    }
}

void UIEnemyUnitDataManager::OpenPanelButton() {
    // The state is kept here and not read back from the panel, so a panel that starts visible
    // needs isActive configured as true.
    isActive = !isActive;
    if (panel) panel->SetActive(isActive);
}

} // namespace korvath

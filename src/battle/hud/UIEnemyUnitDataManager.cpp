/*
 * Turns the stage's enemy list into rows of the information panel and handles taps on them.
 * InputEnemyDetails clones a row and its hidden details for each list element, fills both from the
 * unit and sprite tables, and binds the row's button to ToggleEntry. Later taps only switch
 * visibility; the texts are not rebuilt.
 */
#include "battle/hud/UIEnemyUnitDataManager.h"

#include <string>

#include "battle/hud/UIEnemyUnitDataExpand.h"
#include "data/content/ServerDataProcessor.h"
#include "data/tables/ServerDataSpriteData.h"
#include "battle/units/UnitMaterialController.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UIEnemyUnitDataManager);

// Rows are added after whatever content already holds, in list order, so one call per stage gives
// one row per list element.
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
        if (unitDetails) {
            // Cloned straight after its row into the same parent, so that it sits directly below
            // it; creating all rows first would separate the pairs.
            GameObject& more = Instantiate(*unitDetails, &content->transform());
            more.SetActive(false);
            expand->details = &more;
            expand->unit_Details = more.GetComponentInChildren<Text>(true);
            if (expand->unit_Details) expand->unit_Details->text = DetailsText(details.unitId, details.unitLevel);
        }
        // Clones carry fields, not handlers: the entry's button is bound here.
        if (Button* button = entry.GetComponent<Button>())
            button->onClick.Subscribe([self = Ref<UIEnemyUnitDataManager>(this), row = Ref<UIEnemyUnitDataExpand>(expand)] {
                // The handler holds Refs and tests both, so a click does nothing once the manager
                // or the row is gone.
                if (self && row) self->ToggleEntry(*row);
            });
        if (expand->unit_Icon && sprites) expand->unit_Icon->sprite = sprites->ReadUnitSprite(details.unitId);
        // The portrait wears the enemy's colours of the unit's model.
        if (expand->unit_Icon)
            if (auto enemy = UnitMaterialController::TemplateMaterial("Model_" + std::to_string(details.unitId),
                                                                      UnitMaterialController::kEnemyMaterial))
                expand->unit_Icon->portraitColors = Image::TeamColors{enemy->primary, enemy->secondary};
        if (expand->unit_Level) expand->unit_Level->text = "LV" + std::to_string(details.unitLevel);
        if (expand->unit_Num) expand->unit_Num->text = "X" + std::to_string(details.unitNum);
        // The features are read from the level 1 record whatever the enemy's level, while
        // DetailsText uses the actual level.
        if (expand->unit_Skill && stats) expand->unit_Skill->text = stats->GetUnitStat(details.unitId, 1).unitFeatures;
    }
}

std::string UIEnemyUnitDataManager::DetailsText(int32_t unitId, int32_t unitLevel) {
    const ServerDataUnitStat* stats = ServerDataProcessor::serverDataUnitStat.get();
    // Without the unit table the details open with empty text.
    if (!stats) return {};
    const ServerDataUnitStat::unitStatStruct record = stats->GetUnitStat(unitId, unitLevel);
    return record.unitName + "\nHP " + TextFormat::Thousands(double(record.hp)) + "   ATK " +
           TextFormat::Thousands(int64_t(record.atk));
}

void UIEnemyUnitDataManager::ToggleEntry(UIEnemyUnitDataExpand& entry) {
    // The new state is taken before anything changes. Only opening scans the other rows, so at
    // most one stays open; closing touches just its own. Children without a UIEnemyUnitDataExpand
    // are skipped.
    const bool open = !entry.expanded();
    if (open && content)
        for (Transform* child : content->transform().children())
            if (auto* other = child->gameObject().GetComponent<UIEnemyUnitDataExpand>(); other && other != &entry)
                other->SetExpanded(false);
    entry.SetExpanded(open);
}

void UIEnemyUnitDataManager::OpenPanelButton() {
    // The flag decides, not the panel's real state, so code that hides the panel by other means
    // must also reset isActive or the next tap will seem to do nothing.
    isActive = !isActive;
    if (panel) panel->SetActive(isActive);
}

} // namespace korvath

/*
 * Fills the battle's unit bar once at Start with a clone of the template for each table unit the
 * album contains, then shows or hides those clones as the category changes. CreatePlaceUnitAlbum
 * fills placeUnitSlotList, and the filter and the placeholder count both walk that list
 * afterwards. Each filter pass ends by recounting the visible cards, so the placeholders follow
 * the cards.
 */
#include "battle/hud/PlayerUnitData.h"

#include <algorithm>
#include <cctype>

#include "battle/hud/PlaceUnitButton.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/PlaceUnitSlot.h"
#include "battle/units/UnitList.h"
#include "platform/text/TextCells.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/DataAlbum.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataSpriteData.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/text/TextCells.h"
#include "platform/ui/Image.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(PlayerUnitData);

namespace {

} // namespace

void PlayerUnitData::Awake() { instance = this; }

void PlayerUnitData::Start() {
    CreatePlaceUnitAlbum();
    EmptyUnitUI();
}

void PlayerUnitData::CreatePlaceUnitAlbum() {
    const auto& table = ServerDataProcessor::serverDataUnitStat;
    const auto& album = UserDataProcessor::dataAlbum;
    if (!table || !album) {
        Log::Warning("PlayerUnitData: the unit table or the album is not loaded; the unit bar stays empty");
        return;
    }
    if (!unitSlotTemplate || !obtainedGroupTransform) {
        Log::Warning("PlayerUnitData: no unit bar entry template or owned group configured on ", gameObject().name);
        return;
    }
    const auto& sprites = ServerDataProcessor::serverDataSpriteData;
    // Walking the table rather than the album fixes the card order; an album unit without a table
    // record gets no card.
    for (const auto& record : table->unitStatList) {
        if (!album->ContainUnit(record.unitID)) continue;
        GameObject& entry = Instantiate(*unitSlotTemplate, &obtainedGroupTransform->transform());
        entry.name = "UnitCard_" + std::to_string(record.unitID);
        PlaceUnitSlot* slot = entry.GetComponent<PlaceUnitSlot>();
        PlaceUnitButton* card = entry.GetComponent<PlaceUnitButton>();
        // Every clone comes from the same template, so the next one would lack the component too;
        // the loop ends here instead of skipping one unit.
        if (!slot || !card) {
            Log::Warning("PlayerUnitData: the unit bar entry template lacks PlaceUnitSlot or PlaceUnitButton");
            Destroy(entry);
            return;
        }
        std::string sprite = sprites ? sprites->ReadUnitSprite(record.unitID) : std::string();
        slot->AssignUnitSlot(sprite, record.unitID, album->ReadUnitLevel(record.unitID), record.unitCategory);
        card->unitID = record.unitID;
        if (card->unitImage) card->unitImage->sprite = sprite;
        // The template is kept inactive; the entry wakes up with its fields set.
        entry.SetActive(true);
        placeUnitSlotList.push_back(slot);
    }
}

void PlayerUnitData::FilterAlbumCategory(const std::string& _category) {
    filterCategory = _category;
    UpdateFilter();
}

void PlayerUnitData::UpdateFilter() {
    // Both sides are lowered, so "Archer" matches "archer". A category that no unit has hides all
    // cards.
    const std::string filter = LowerCase(filterCategory);
    for (auto& slot : placeUnitSlotList) {
        if (!slot) continue;
        bool show = filter == "all" || LowerCase(slot->unitCategory) == filter;
        slot->gameObject().SetActive(show);
    }
    // A pending unit choice is dropped on every filter change, even if its card stays visible.
    if (PlaceUnitManager* manager = PlaceUnitManager::instance.get())
        if (manager->chooseUnitComponent) manager->chooseUnitComponent->Cancel();
    EmptyUnitUI();
}

void PlayerUnitData::EmptyUnitUI() {
    int active = 0;
    for (auto& slot : placeUnitSlotList)
        if (slot && slot->gameObject().activeSelf()) ++active;
    for (auto& placeholder : emptyUnit) {
        if (!placeholder) continue;
        // The placeholders switch together: with three visible cards all of them show, with four
        // none do.
        placeholder->SetActive(active <= 3);
        // Sending each one to the end in turn puts them behind their siblings, in list order.
        placeholder->transform().SetAsLastSibling();
    }
}

} // namespace korvath

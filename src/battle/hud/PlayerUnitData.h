#pragma once
// PlayerUnitData: builds the battle's unit bar from the player's album, one
// card per owned unit type in unit table order, and filters it by category.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class PlaceUnitSlot;
class PlaceUnitButton;
class UnitList;

class PlayerUnitData : public Behaviour {
public:
    static inline thread_local Ref<PlayerUnitData> instance;

    std::vector<Ref<PlaceUnitSlot>> placeUnitSlotList;
    std::string filterCategory = "all";

    // The bar entry template (inactive; holds PlaceUnitSlot, PlaceUnitButton and their widgets).
    Ref<GameObject> unitSlotTemplate;
    // Where the owned units' entries go.
    Ref<GameObject> obtainedGroupTransform;
    // Placeholder entries shown while few cards are visible.
    std::vector<Ref<GameObject>> emptyUnit;
    // The floating card shown while a card is dragged (handed to the manager when it has none).
    Ref<GameObject> placeUnit_Button;
    Ref<UnitList> unitList;

    void Awake() override;
    void Start() override;

    void CreatePlaceUnitAlbum();
    void FilterAlbumCategory(const std::string& _category);
    void UpdateFilter();
    void EmptyUnitUI();

    static void Describe(auto& f) {
        f("filterCategory", &PlayerUnitData::filterCategory);
        f("unitSlotTemplate", &PlayerUnitData::unitSlotTemplate);
        f("obtainedGroupTransform", &PlayerUnitData::obtainedGroupTransform);
        f("emptyUnit", &PlayerUnitData::emptyUnit);
        f("placeUnit_Button", &PlayerUnitData::placeUnit_Button);
        f("unitList", &PlayerUnitData::unitList);
    }
};

} // namespace korvath

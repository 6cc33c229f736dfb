#pragma once
// PlaceUnitButton: the behaviour of one card of the unit bar. A short tap puts
// the unit on the first free open tile; a longer drag carries a preview of it
// over the battlefield and drops it on the tile under the finger, replacing
// the occupant. It also greys the card out for stage bans and the hero limit.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "data/tables/ServerDataUnitStat.h"
#include "platform/content/ContentStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class EventTrigger;
class GameManager;
class Image;
class PlaceUnitManager;
class PlaceUnit_Floor;
class Text;
class UIManager;

class PlaceUnitButton : public Behaviour {
public:
    // Drag events below this count since the press make the gesture a tap.
    static constexpr int32_t kTapDragEvents = 4;
    int32_t unitID = 0;
    ServerDataUnitStat::unitStatStruct unitData;  // level-1 statistics
    bool isBan = false;
    bool loadBan = false;  // the ban check has run
    Ref<GameObject> heroUnit;  // the hero placed from this card
    int32_t pressTime = 0;
    Ref<GameObject> unit_example;  // the preview model while dragging
    bool exampleModelSpawning = false;
    Ref<GameObject> chooseTargetTransform;  // the ground object under the finger
    bool IECancelling = false;  // a drop is being processed
    Ref<GameObject> button_front;  // the floating card (the manager's button_choose)

    // Widgets. `button` is the card itself, a child of the entry, with the
    // EventTrigger; it follows the finger while dragged and is put back after.
    Ref<GameObject> button;
    Ref<GameObject> banIcon;
    Ref<Image> unitImage;
    Ref<Image> unitTypeIcon;
    Ref<Text> unitIDText;  // shows the unit's name (CardName)
    Ref<Text> unitCostText;
    Ref<Text> unitLevelText;

    std::vector<Ref<PlaceUnit_Floor>> unitFloor;  // the HUD's tiles in tap order

    // Binds the card's pointer events: PointerDown, Drag, PointerUp (the drop,
    // exactly once for a tap and for a drag) and Cancel. Earlier bindings of
    // those events are replaced. The one-argument form looks for the card
    // behaviour on the trigger's object or its parents.
    static void BindEvents(EventTrigger& trigger, PlaceUnitButton& card);
    static void BindEvents(EventTrigger& trigger);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void PointerDown();
    void Drag();
    void Drop();
    void Cancel();
    // Places this card's unit on a given tile as a drop there would, without
    // the pointer (tools and tests); ignored while a drop is being processed.
    void PlaceOn(PlaceUnit_Floor& tile);

    void BanUnitBlock();
    void OverHero();

    // The card's caption: the unit's name from its statistics record, or
    // "ID: " + identifier when the record has none.
    static std::string CardName(int32_t unitID, const ServerDataUnitStat::unitStatStruct& record);

    static void Describe(auto& f) {
        f("unitID", &PlaceUnitButton::unitID);
        f("button", &PlaceUnitButton::button);
        f("banIcon", &PlaceUnitButton::banIcon);
        f("unitImage", &PlaceUnitButton::unitImage);
        f("unitTypeIcon", &PlaceUnitButton::unitTypeIcon);
        f("unitIDText", &PlaceUnitButton::unitIDText);
        f("unitCostText", &PlaceUnitButton::unitCostText);
        f("unitLevelText", &PlaceUnitButton::unitLevelText);
    }

private:
    Routine DelayLoadHero();
    Routine IEDrop();
    // Puts this card's unit on the tile: the squad, the counters, the saved
    // formation and a hero's skill card.
    Routine IEPlace(Ref<PlaceUnit_Floor> target);
    Routine IEPlaceOn(Ref<PlaceUnit_Floor> tile);
    Routine IESpawnExample();
    void SetCardEnabled(bool on);
    void PutCardBack();
    void HideFloatingCard();
    void DestroyExample();
    bool DragOngoing() const;
    void FindManagers();

    Ref<GameManager> gameManager_;
    Ref<PlaceUnitManager> placeUnitManager_;
    bool firstFrameDone_ = false;
    bool cardMoved_ = false;        // the card left its place in the bar
    glm::vec2 cardHome_{0, 0};      // its anchored position there
    bool frontFilled_ = false;      // the floating card shows this unit
    Ref<PlaceUnit_Floor> pendingTile_;  // marked taken while its unit is being made
};

} // namespace korvath

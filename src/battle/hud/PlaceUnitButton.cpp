/*
 * Takes one card from press to placed unit. PointerDown claims the drag state shared through
 * PlaceUnitManager, Drag counts events and from the fourth on moves the card and a preview, and
 * the release runs Drop, whose routine IEDrop picks a tile and hands it to IEPlace. Squads load
 * over several frames, so code after a wait checks again that the tile or the drag still exists.
 * IECancelling admits one placement at a time, and pendingTile_ remembers the tile reserved for
 * it. The cost and unit counters in LevelEditor must change together with the tiles.
 */
#include "battle/hud/PlaceUnitButton.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "battle/hud/GameManager.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/UIManager.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/DeploymentCheck.h"
#include "battle/stage/FloorLevel.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/stage/PointerRay.h"
#include "platform/text/TextCells.h"
#include "data/save/DataAlbum.h"
#include "data/save/UserDataProcessor.h"
#include "data/time/LocalSpriteManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/text/TextCells.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(PlaceUnitButton);

namespace {

} // namespace

// ---- binding ---------------------------------------------------------------

// A release reaches the pressed card as PointerUp exactly once, tap or drag.
// Drop goes to the widget under the finger (none over the battlefield) and a
// release over the card itself, which follows the finger, is a click; so only
// PointerUp is bound to Drop, and Drop/EndDrag are left unbound so the drop
// routine never runs twice for one gesture.
void PlaceUnitButton::BindEvents(EventTrigger& trigger, PlaceUnitButton& card) {
    // Clearing all six types first lets a trigger be bound again without stacking listeners; a
    // second PointerUp listener would run Drop twice for one release.
    for (EventTriggerType type : {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp,
                                  EventTriggerType::Drop, EventTriggerType::EndDrag, EventTriggerType::Cancel})
        trigger.RemoveListeners(type);
    // The listeners hold a Ref and test it on each call, so an event that arrives after the card
    // is gone does nothing.
    Ref<PlaceUnitButton> self = &card;
    trigger.AddListener(EventTriggerType::PointerDown, [self](PointerEventData&) {
        if (self) self->PointerDown();
    });
    trigger.AddListener(EventTriggerType::Drag, [self](PointerEventData&) {
        if (self) self->Drag();
    });
    trigger.AddListener(EventTriggerType::PointerUp, [self](PointerEventData&) {
        if (self) self->Drop();
    });
    trigger.AddListener(EventTriggerType::Cancel, [self](PointerEventData&) {
        if (self) self->Cancel();
    });
}

void PlaceUnitButton::BindEvents(EventTrigger& trigger) {
    if (PlaceUnitButton* card = trigger.gameObject().GetComponentInParent<PlaceUnitButton>())
        BindEvents(trigger, *card);
    else
        Log::Warning("PlaceUnitButton: no card behaviour above the event trigger of ", trigger.gameObject().name);
}

// ---- lifecycle -------------------------------------------------------------

void PlaceUnitButton::FindManagers() {
    // The registered instance is preferred and the lookup by object name is the fallback. The
    // other managers may still be null here: PointerDown looks for PlaceUnitManager again, and
    // IEDrop refreshes the tile list.
    gameManager_ = GameManager::instance;
    if (!gameManager_)
        if (GameObject* manager = GameObject::Find("GameManager")) gameManager_ = manager->GetComponent<GameManager>();
    placeUnitManager_ = PlaceUnitManager::instance;
    if (UIManager* ui = UIManager::instance.get()) unitFloor = ui->place_floor;
}

void PlaceUnitButton::Awake() {
    FindManagers();
    if (button)
        if (EventTrigger* trigger = button->GetComponent<EventTrigger>()) BindEvents(*trigger, *this);
}

void PlaceUnitButton::Start() {
    StartRoutine(DelayLoadHero());
    unitData = PlaceUnitManager::LevelOneStat(unitID);
    // The identifier's label shows the unit's name: a player knows units by name.
    if (unitIDText) unitIDText->text = CardName(unitID, unitData);
    if (unitCostText) unitCostText->text = std::to_string(unitData.cost);
    if (unitTypeIcon) unitTypeIcon->sprite = LocalSpriteManager::ReadUnitTypeSprite(unitData.unitCategory);
    // The level shown comes from the player's album, while cost and category come from the level-1
    // record. Without an album the label reads "Lv.0".
    int32_t level = UserDataProcessor::dataAlbum ? UserDataProcessor::dataAlbum->ReadUnitLevel(unitID) : 0;
    if (unitLevelText) unitLevelText->text = "Lv." + std::to_string(level);
}

void PlaceUnitButton::Update() {
    // The ban check waits for the first Update because it needs the unitData that Start fills in.
    // The hero limit is looked at from the second Update on.
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        BanUnitBlock();
        return;
    }
    bool battleStarted = GameRule::instance && GameRule::instance->battleStarted;
    // Polled every frame before the battle, so a card greyed out by the limit becomes usable again
    // when heroNum drops below kMaxHeroes.
    if (!battleStarted && LowerCase(unitData.unitCategory) == "hero") OverHero();
}

void PlaceUnitButton::OnDisable() {
    // Hiding the entry (a filter) stops its routines: a drop in flight is given up.
    if (IECancelling) {
        // The stopped routine never reaches its own cleanup. Without this the reserved tile would
        // count as taken with no unit on it, and IECancelling would make the card refuse every
        // later drop.
        if (pendingTile_ && !pendingTile_->unit) pendingTile_->haveUnit = false;
        pendingTile_ = nullptr;
        IECancelling = false;
        pressTime = 0;
        exampleModelSpawning = false;
    }
}

// The name is used only if the record really belongs to this unit. For unit 12, a record with
// another identifier or no name gives "ID: 12".
std::string PlaceUnitButton::CardName(int32_t unitID, const ServerDataUnitStat::unitStatStruct& record) {
    if (record.unitID == unitID && !record.unitName.empty()) return record.unitName;
    return "ID: " + std::to_string(unitID);
}

// ---- bans and the hero limit ------------------------------------------------

void PlaceUnitButton::SetCardEnabled(bool on) {
    if (!button) return;
    // The gestures arrive through the EventTrigger, so turning off the Selectable alone would
    // leave the card draggable.
    if (EventTrigger* trigger = button->GetComponent<EventTrigger>()) trigger->SetEnabled(on);
    if (Selectable* control = button->GetComponent<Selectable>()) control->interactable = on;
}

void PlaceUnitButton::BanUnitBlock() {
    // Set before the stage lookup: it says that the check ran, even when there was no LevelEditor
    // to test a ban against.
    loadBan = true;
    LevelEditor* stage = LevelEditor::instance.get();
    if (!stage) return;
    ServerDataUnitStat::unitStatStruct record = unitData;
    // The copy carries the card's own identifier, so the check is made for this unit even if the
    // table lookup returned a record without it.
    record.unitID = unitID;
    if (!DeploymentCheck::IsBanned(*stage, record)) return;
    isBan = true;
    if (banIcon) banIcon->SetActive(true);
    SetCardEnabled(false);
    transform().SetAsLastSibling();
    if (PlayerUnitData::instance) PlayerUnitData::instance->EmptyUnitUI();
}

void PlaceUnitButton::OverHero() {
    // Banned cards and cards whose hero is on the floor are already disabled for their own reason.
    // Going on would enable them again whenever the hero count is below the limit.
    if (isBan || heroUnit) return;
    const BattleFlow* flow = BattleFlow::instance.get();
    if (!flow) return;
    const bool full = flow->heroNum >= DeploymentCheck::kMaxHeroes;
    if (banIcon) banIcon->SetActive(full);
    SetCardEnabled(!full);
}

// Waits until the floor has spawned its units, then searches the tiles for this card's hero. If it
// already stands there, it becomes heroUnit and the card is disabled, just as after a fresh
// placement.
Routine PlaceUnitButton::DelayLoadHero() {
    while (!(FloorLevel::instance && FloorLevel::instance->allUnitSpawnDone)) co_await NextFrame();
    if (LowerCase(unitData.unitCategory) != "hero") co_return;
    for (auto& tileObject : FloorLevel::instance->floorActive) {
        if (!tileObject) continue;
        PlaceUnit_Floor* tile = tileObject->GetComponent<PlaceUnit_Floor>();
        if (!tile || !tile->unit) continue;
        if (PlaceUnitManager::UnitIdOf(*tile->unit) != unitID) continue;
        heroUnit = tile->unit;
        if (banIcon) banIcon->SetActive(true);
        SetCardEnabled(false);
        break;
    }
}

// ---- pointer events --------------------------------------------------------

void PlaceUnitButton::PointerDown() {
    PlaceUnitManager* manager = placeUnitManager_ ? placeUnitManager_.get() : PlaceUnitManager::instance.get();
    // While another drag is running the press is ignored, so chooseUnitComponent keeps naming the
    // first card and Drag turns away events from this one.
    if (!manager || manager->isDraging) return;
    placeUnitManager_ = manager;
    manager->chooseUnitComponent = this;
    manager->chooseUnitID = unitID;
    manager->isDraging = true;
}

void PlaceUnitButton::PutCardBack() {
    // Makes repeated calls harmless, as Drop and IEDrop both call this. Without the test, a card
    // that never moved would jump to the initial cardHome_ of (0, 0).
    if (!cardMoved_) return;
    cardMoved_ = false;
    if (button)
        if (RectTransform* rect = button->GetComponent<RectTransform>()) rect->anchoredPosition = cardHome_;
}

void PlaceUnitButton::HideFloatingCard() {
    if (button_front) button_front->SetActive(false);
}

void PlaceUnitButton::DestroyExample() {
    if (unit_example) PlaceUnitManager::ReleaseUnitObject(*unit_example);
    unit_example = nullptr;
}

// Tells a loading preview whether it is still wanted. The flag alone is not enough, because
// another card may have started a drag of its own in the meantime.
bool PlaceUnitButton::DragOngoing() const {
    return placeUnitManager_ && placeUnitManager_->isDraging && placeUnitManager_->chooseUnitComponent.get() == this;
}

void PlaceUnitButton::Drag() {
    const BattleFlow* flow = BattleFlow::instance.get();
    PlaceUnitManager* manager = placeUnitManager_.get();
    if (!manager) return;
    // 1. Deployment is over.
    if (flow && flow->startBtnPressed) {
        PutCardBack();
        DestroyExample();
        return;
    }
    // 2. Someone else's drag.
    if (manager->isDragingUnit || manager->chooseUnitComponent.get() != this) return;
    // 3. Still a tap.
    manager->isDraging = true;
    // Events 1 to 3 stop at the next line; the fourth makes pressTime 4, which is no longer below
    // kTapDragEvents, and is the first to move the card.
    ++pressTime;
    if (pressTime < kTapDragEvents) return;

    // 4. The card follows the finger; the floating card shows the unit there.
    const glm::vec2 pointer = Input::mousePosition();
    if (button)
        if (RectTransform* rect = button->GetComponent<RectTransform>()) {
            // The home position is taken only on the first move. Later events would record a spot
            // under the finger, and PutCardBack would leave the card there.
            if (!cardMoved_) {
                cardHome_ = rect->anchoredPosition;
                cardMoved_ = true;
            }
            rect->SetScreenPosition(pointer);
        }
    button_front = manager->button_choose;
    // The floating card is shared by all cards, so each drag copies this card's picture and texts
    // onto it once. Drop and Cancel reset the flag for the next drag.
    if (!frontFilled_) {
        frontFilled_ = true;
        if (manager->unitType && unitTypeIcon) manager->unitType->sprite = unitTypeIcon->sprite;
        if (manager->unitCost && unitCostText) manager->unitCost->text = unitCostText->text;
        if (manager->unitCard && unitImage) manager->unitCard->sprite = unitImage->sprite;
        if (manager->unitLevel && unitLevelText) manager->unitLevel->text = unitLevelText->text;
    }
    if (button_front) {
        button_front->SetActive(true);
        if (RectTransform* rect = button_front->GetComponent<RectTransform>()) rect->SetScreenPosition(pointer);
    }

    // 5. The ground under the finger; the preview is made once per drag.
    RaycastHit hit;
    // Off the ground the two cards still follow the finger, but the preview and the markers stay
    // where the last hit put them.
    if (!PointerRay::Raycast(PointerRay::GroundMask(), hit)) return;
    chooseTargetTransform = &hit.collider->gameObject();
    if (!exampleModelSpawning) {
        // Raised before the routine starts, since further drag events arrive while the squad loads
        // and would each request another one.
        exampleModelSpawning = true;
        StartRoutine(IESpawnExample());
    }

    // 6. Over a tile the highlight shows where the unit lands.
    if (PlaceUnitManager::TileOf(hit)) {
        // Step 4 switched the floating card on for this event; over a tile it goes off again, and
        // the next event away from tiles shows it once more.
        HideFloatingCard();
        PlaceUnitManager::HideMarker(manager->target_effect.get());
        if (manager->unitWillPlaceFloor)
            manager->unitWillPlaceFloor->transform().SetPosition(chooseTargetTransform->transform().position());
    } else {
        PlaceUnitManager::HideMarker(manager->unitWillPlaceFloor.get());
        if (manager->target_effect) manager->target_effect->SetActive(true);
    }

    // 7.
    if (unit_example) {
        unit_example->transform().SetPosition(hit.point);
        if (manager->target_effect) manager->target_effect->transform().SetPosition(hit.point);
    }
}

Routine PlaceUnitButton::IESpawnExample() {
    ContentStore::Handle made = PlaceUnitManager::InstantiateSquad(unitID);
    while (!made->isDone()) co_await NextFrame();
    GameObject* preview = made->instance();
    if (!made->succeeded() || !preview) {
        Log::Warning("PlaceUnitButton: the preview of unit ", unitID, " could not be made: ", made->error());
        co_return;
    }
    // Loading may finish after the finger was lifted or another card took over the drag. Nothing
    // else refers to this squad yet, so it must be released here or it would stay in the scene.
    if (!DragOngoing() || unit_example) {
        PlaceUnitManager::ReleaseUnitObject(*preview);
        co_return;
    }
    unit_example = preview;
    // Starts at the ground object last hit, or stays where it was made if that object is gone; the
    // next Drag event over ground moves it to the exact hit point.
    glm::vec3 at = chooseTargetTransform ? chooseTargetTransform->transform().position() : preview->transform().position();
    preview->transform().SetPosition(at);
    preview->transform().SetRotation(transform().rotation());
}

// Ends the gesture without starting IEDrop, so nothing is placed and no counter changes.
void PlaceUnitButton::Cancel() {
    if (PlaceUnitManager* manager = placeUnitManager_.get()) manager->isDraging = false;
    frontFilled_ = false;
    HideFloatingCard();
    PutCardBack();
    DestroyExample();
}

void PlaceUnitButton::Drop() {
    const BattleFlow* flow = BattleFlow::instance.get();
    PlaceUnitManager* manager = placeUnitManager_.get();
    if (flow && flow->startBtnPressed) return;
    if (manager && manager->isDragingUnit) return;
    // Cleared before IEDrop starts, so a preview that is still loading fails DragOngoing and is
    // released instead of appearing beside the placed unit.
    if (manager) manager->isDraging = false;
    frontFilled_ = false;
    HideFloatingCard();
    // The card must leave the finger before the bar test below, or PointerOverUnitBar could hit
    // the card itself. After 2 drag events, a release off the bar raises pressTime to 4 and counts
    // as a drag; over the bar it stays 2, a tap.
    PutCardBack();
    // A quick drag on a slow frame brings few drag events; let go away from the
    // bar, the card still lands where the finger is, not on the first free tile.
    if (manager && manager->unitBar && !manager->PointerOverUnitBar() && pressTime < kTapDragEvents)
        pressTime = kTapDragEvents;
    if (!IECancelling) StartRoutine(IEDrop());
}

Routine PlaceUnitButton::IEDrop() {
    // Set before the first wait and cleared at the very end, so Drop and PlaceOn start nothing
    // while this placement is running.
    IECancelling = true;
    LevelEditor* stage = LevelEditor::instance.get();
    PlaceUnitManager* manager = placeUnitManager_.get();
    // The HUD's list is filled when the floor opens, possibly after this card woke up.
    if (UIManager* ui = UIManager::instance.get())
        if (!ui->place_floor.empty()) unitFloor = ui->place_floor;

    Ref<PlaceUnit_Floor> target;
    if (pressTime < kTapDragEvents) {
        // A tap: the first free open tile, within the limits.
        if (stage && stage->nowCost < stage->maxCost && stage->nowUnitNum < stage->maxUnitNum) {
            // List order decides which tile is first. The test reads haveUnit, not unit, because a
            // tile is reserved while its squad loads; quick taps on two cards therefore take two
            // different tiles.
            for (auto& tile : unitFloor)
                if (tile && tile->gameObject().activeInHierarchy() && !tile->haveUnit) {
                    target = tile;
                    break;
                }
        }
    } else {
        // A drag: the tile under the finger, replacing its unit; no limits.
        if (manager) {
            PlaceUnitManager::HideMarker(manager->target_effect.get());
            PlaceUnitManager::HideMarker(manager->unitWillPlaceFloor.get());
        }
        PutCardBack();
        // The preview is not reused as the placed unit; IEPlace makes a separate squad for the
        // tile.
        DestroyExample();
        RaycastHit hit;
        if (PointerRay::Raycast(PointerRay::GroundMask(), hit))
            if (PlaceUnit_Floor* tile = PlaceUnitManager::TileOf(hit)) {
                target = tile;
                if (tile->unit) {
                    // Identity and cost are read while the occupant still exists, because the
                    // skill card and the refund below depend on them.
                    const int32_t replacedID = PlaceUnitManager::UnitIdOf(*tile->unit);
                    const auto replaced = PlaceUnitManager::LevelOneStat(replacedID);
                    // A replaced hero gives its skill card back, or the hero count stays too high.
                    if (PlaceUnitManager::IsHero(replaced))
                        if (HeroSkillManager* skills = HeroSkillManager::instance.get()) skills->DeleteSkillCard(replacedID);
                    PlaceUnitManager::ReleaseUnitObject(*tile->unit);
                    // An empty unit is what lets IEPlace and OnDisable free the tile if the new
                    // squad fails to load or the card is hidden.
                    tile->unit = nullptr;
                    if (stage) {
                        // The occupant is refunded here and the newcomer charged in IEPlace. With
                        // nowCost 10, replacing a unit of cost 3 by one of cost 5 gives 7 and then
                        // 12, while the unit count ends unchanged.
                        stage->nowCost -= replaced.cost;
                        stage->nowUnitNum -= 1;
                    }
                }
            }
    }

    if (target) co_await IEPlace(target);

    // Reached without a target too, so a drop on nothing also readies the card for the next
    // gesture.
    pressTime = 0;
    exampleModelSpawning = false;
    IECancelling = false;
}

void PlaceUnitButton::PlaceOn(PlaceUnit_Floor& tile) {
    if (!IECancelling) StartRoutine(IEPlaceOn(&tile));
}

// IEPlace relies on its caller to hold IECancelling, because OnDisable frees a reserved tile only
// while that flag is set.
Routine PlaceUnitButton::IEPlaceOn(Ref<PlaceUnit_Floor> tile) {
    IECancelling = true;
    if (tile) co_await IEPlace(tile);
    IECancelling = false;
}

Routine PlaceUnitButton::IEPlace(Ref<PlaceUnit_Floor> target) {
    LevelEditor* stage = nullptr;
    {
        // The tile is reserved before the wait, so a tap on another card during loading passes it
        // over.
        target->haveUnit = true;
        pendingTile_ = target;
        ContentStore::Handle made = PlaceUnitManager::InstantiateSquad(unitID);
        while (!made->isDone()) co_await NextFrame();
        // No wait follows, so OnDisable has no reservation left to undo. Three outcomes remain:
        // the load failed and the tile is freed, the tile vanished and the squad is released, or
        // the unit is placed.
        pendingTile_ = nullptr;
        GameObject* unit = made->instance();
        if (!made->succeeded() || !unit) {
            Log::Warning("PlaceUnitButton: unit ", unitID, " could not be placed: ", made->error());
            if (target && !target->unit) target->haveUnit = false;
        } else if (!target) {
            PlaceUnitManager::ReleaseUnitObject(*unit);
        } else {
            stage = LevelEditor::instance.get();
            unit->transform().SetPosition(target->transform().position());
            unit->transform().SetRotation(transform().rotation());
            if (stage && stage->allyFolder) unit->transform().SetParent(&stage->allyFolder->transform(), true);
            if (stage) {
                // Charged only once the squad exists, so a failed load costs nothing.
                stage->nowCost += unitData.cost;
                stage->nowUnitNum += 1;
            }
            // The tile gets its unit and identifier before SaveUnit, which saves the formation.
            target->unit = unit;
            target->unitID = unitID;
            target->SaveUnit();
            if (PlaceUnitManager::IsHero(unitData)) {
                // With heroUnit set, OverHero leaves this card alone and it stays disabled
                // although the hero limit may not be reached.
                heroUnit = unit;
                if (banIcon) banIcon->SetActive(true);
                SetCardEnabled(false);
                if (HeroSkillManager* skills = HeroSkillManager::instance.get()) skills->AssignSkillCard(*unit);
            }
            // TutorialFlowManager: NextTutorialStep() goes here.
        }
    }
}

} // namespace korvath

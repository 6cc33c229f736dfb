/*
 * Drives the battle scene from code in place of a player. A run calls Boot, then OpenGamePlay,
 * then passes cards and tiles to Place, then calls Fight and WaitForEndPanel; the later steps
 * dereference scene singletons that OpenGamePlay has waited for. Loading and placing are waited
 * out with StepUntil, which steps the world until a condition holds or the frame limit runs out.
 */
#include "sim/HeadlessBattle.h"

#include <fmt/format.h>

#include "app/GamePlayScene.h"
#include "app/KeepAliveManagers.h"
#include "battle/hud/PlaceUnitButton.h"
#include "battle/hud/PlaceUnitSlot.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/FloorLevel.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "shell/SceneController.h"

namespace korvath {

void HeadlessBattle::StepFrame() { World::Current().Step(World::kSimulationFrame); }

bool HeadlessBattle::Boot(std::string& error) {
    KeepAliveManagers::Create();
    if (StepUntil(KeepAliveManagers::Ready)) return true;
    error = "the tables, the save or the unit content did not load (see the log)";
    return false;
}

bool HeadlessBattle::OpenGamePlay(GameMode mode) {
    SceneController& flow = *SceneController::instance;
    flow.ChangeGamemode(mode);
    flow.LoadScene("GamePlay");
    const bool ready = StepUntil([] {
        const LevelEditor* stage = LevelEditor::instance.get();
        const FloorLevel* floor = FloorLevel::instance.get();
        // A failed setup also ends the wait, so that a broken stage does not cost the full 3600
        // frames; the return below tells the two endings apart.
        if (stage && stage->setupFailed) return true;
        return stage && floor && stage->spawnDone && floor->allUnitSpawnDone && !SceneController::instance->isLoading;
    });
    // `ready` comes first because it proves that LevelEditor::instance is set before it is
    // dereferenced.
    return ready && !LevelEditor::instance->setupFailed && GameRule::instance && UIManager::instance && BattleFlow::instance;
}

PlaceUnit_Floor* HeadlessBattle::Tile(int32_t number) {
    for (const Ref<PlaceUnit_Floor>& t : UIManager::instance->place_floor)
        if (t && GamePlayScene::TileNumber(t->gameObject().name) == number) return t.get();
    return nullptr;
}

PlaceUnitButton* HeadlessBattle::Card(int32_t unitID) {
    PlaceUnitButton* card = nullptr;
    // There is no early exit: when two slots hold the same unit, the later one's button is
    // returned. The result is null when no slot matches.
    for (const Ref<PlaceUnitSlot>& slot : PlayerUnitData::instance->placeUnitSlotList)
        if (slot && slot->unitID == unitID) card = slot->GetComponent<PlaceUnitButton>();
    return card;
}

bool HeadlessBattle::Place(PlaceUnitButton& card, PlaceUnit_Floor& tile) {
    card.PlaceOn(tile);
    // The tile may fill only some frames after the call, so success is judged by the unit standing
    // there.
    return StepUntil([&tile] { return bool(tile.unit); });
}

bool HeadlessBattle::Fight(double timeCap, std::string& outcome, double& battleSeconds, std::string& error) {
    UIManager& hud = *UIManager::instance;
    const BattleFlow& flow = *BattleFlow::instance;
    hud.BattleStart();
    // A refused start shows as a flag that stayed unset; the reason is taken from the HUD's last
    // message.
    if (!flow.startBtnPressed) {
        error = fmt::format("the start was refused: {}", hud.LastMessage());
        return false;
    }
    StepUntil([&flow] { return flow.battleStart; });
    // The clock starts after the wait, so the frames before battleStart do not count against
    // timeCap.
    const double start = Time::timeAsDouble();
    const GameRule& rule = *GameRule::instance;
    while (!rule.vectory && !rule.defeat && Time::timeAsDouble() - start < timeCap) StepFrame();
    // The cap is tested between frames, so a timed-out battle can report slightly more than
    // timeCap.
    battleSeconds = Time::timeAsDouble() - start;
    // Both flags can be set when the loop ends, so this case is tested before the single ones.
    if (rule.vectory && rule.defeat) outcome = "victory,defeat";
    else if (rule.vectory) outcome = "victory";
    else if (rule.defeat) outcome = "defeat";
    else outcome = "timeout";
    return true;
}

bool HeadlessBattle::WaitForEndPanel(const std::string& outcome) {
    // The panel pays, advances, counts and saves two seconds after the end.
    return outcome == "timeout" || StepUntil([] { return BattleFlow::instance->endSequenceDone; });
}

} // namespace korvath

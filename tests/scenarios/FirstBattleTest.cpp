// A new player's first battle, as the player plays it: the battle scene
// opens at the save's first stage, the player taps unit cards and the start
// button, watches the battle to the victory panel and finds the rewards and
// the next stage in the save files.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/BootLoader.h"
#include "app/GamePlayScene.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/FloorLevel.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/DataAlbum.h"
#include "data/tables/ServerDataUnitStat.h"
#include "data/save/DataInventory.h"
#include "data/save/DataUser.h"
#include "data/save/UserDataProcessor.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Plays one whole battle with the real content, from the boot scene to the written save. Widgets
// are found by name and tapped through pointer events, and the test then steps frames until the
// battle's singletons report the state it waits for, each wait having a limit in game time. Coins
// and experience are noted before the fight and compared afterwards with the rewards the HUD
// holds. The singletons can be used only once the scene has opened.
class FirstBattleTest : public test::WorldTest {
protected:
    FirstBattleTest() { UseContent(KORVATH_SOURCE_CONTENT_DIR); }

    // Steps frames until `done` holds or `seconds` of game time have passed.
    template <class Predicate>
    bool RunUntil(Predicate done, double seconds) {
        // The limit is game time, which moves on with the frames, so a slow machine does not use
        // it up.
        const double end = Time::timeAsDouble() + seconds;
        while (!done() && Time::timeAsDouble() < end) Frames(1);
        // Asked once more, so a condition met on the very last frame still counts.
        return done();
    }

    // Presses and releases the pointer on a widget's centre, a frame each.
    void Tap(const std::string& widgetName) {
        GameObject* widget = GameObject::Find(widgetName);
        // A failed ASSERT leaves only Tap; the calling test goes on.
        ASSERT_NE(widget, nullptr) << widgetName;
        auto* rect = widget->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << widgetName;
        const glm::vec2 at = rect->screenRect().center();
        Input::PostMouseMove(at);
        Input::PostMouseButton(0, true, at);
        Frames(1);
        Input::PostMouseButton(0, false, at);
        Frames(2);
    }

    static nlohmann::json ReadSave(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, a missing or broken file gives a discarded value here. Calling
        // value() on it then throws, because it is not an object, so the test still fails.
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
};

TEST_F(FirstBattleTest, NewPlayerWinsTheFirstStageThroughTheHud) {
    GamePlayScene::Register();
    BootLoader::RegisterBootScene("GamePlay");
    SceneManager::LoadScene("Boot");
    ASSERT_TRUE(RunUntil(
        [] {
            // The instances are null until the scene has made them, so they are tested before
            // their flags are read.
            return LevelEditor::instance && FloorLevel::instance && LevelEditor::instance->spawnDone &&
                   FloorLevel::instance->allUnitSpawnDone;
        },
        30))
        << "the battle scene did not open";
    ASSERT_EQ(UserDataProcessor::dataUser->stageProgress, -24);
    ASSERT_FALSE(LevelEditor::instance->enemy.empty());
    const int32_t coinsBefore = UserDataProcessor::dataInventory->ReadCoinAmount();
    // Writes the file first, so the experience read next is the current one. A missing key reads
    // as -1 and is caught by the check that follows.
    UserDataProcessor::SaveDataUser();
    const int32_t expBefore = ReadSave(UserDataProcessor::SaveFolder() / "DataUser.json").value("userExp", -1);
    ASSERT_GE(expBefore, 0);

    // Every card of the starter album once, as long as the limits allow.
    LevelEditor& stage = *LevelEditor::instance;
    for (const auto& unit : UserDataProcessor::dataAlbum->unitData) {
        if (stage.nowUnitNum >= stage.maxUnitNum) break;
        // Too dear a card is skipped, not the end of the loop: with 2 points left, a cost of 3 is
        // passed over but a later 2 still fits.
        if (stage.nowCost + ServerDataProcessor::serverDataUnitStat->GetUnitStat(unit.unitID, 1).cost > stage.maxCost)
            continue;
        const int32_t before = stage.nowUnitNum;
        Tap("UnitCard_" + std::to_string(unit.unitID));
        // The result is ignored, since one card that does not land is no failure; the check after
        // the loop asks for at least one unit.
        RunUntil([&] { return stage.nowUnitNum > before || stage.nowCost >= stage.maxCost; }, 2);
    }
    ASSERT_GT(stage.nowUnitNum, 0) << "no tap placed a unit";
    ASSERT_LE(stage.nowCost, stage.maxCost);

    Tap("StartButton");
    UIManager& hud = *UIManager::instance;
    const BattleFlow& flow = *BattleFlow::instance;
    ASSERT_TRUE(flow.startBtnPressed);
    ASSERT_TRUE(RunUntil([&] { return flow.battleStart; }, 5));
    // Waiting for either outcome lets a defeat end the wait at once instead of running out the 300
    // seconds.
    ASSERT_TRUE(RunUntil([] { return GameRule::instance->vectory || GameRule::instance->defeat; }, 300));
    ASSERT_TRUE(GameRule::instance->vectory) << "the starter army lost the first stage";
    GameObject* victory = hud.victoryPanel.get();
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->name, "VictoryPanel");
    // The stage, the coins and the files are read only after the end sequence has finished.
    ASSERT_TRUE(RunUntil([&flow, victory] { return victory->activeInHierarchy() && flow.endSequenceDone; }, 5));

    EXPECT_EQ(UserDataProcessor::dataUser->stageProgress, -23);
    const int32_t coins = UserDataProcessor::dataInventory->ReadCoinAmount();
    EXPECT_EQ(coins, coinsBefore + hud.rewards_Coins);
    // Without this, a reward of 0 would satisfy the sum above.
    EXPECT_GT(hud.rewards_Coins, 0);

    // Nothing is saved by the test after the battle, so the new values in the files must come from
    // the game itself.
    const auto saves = UserDataProcessor::SaveFolder();
    const auto user = ReadSave(saves / "DataUser.json");
    const auto inventory = ReadSave(saves / "DataInventory.json");
    EXPECT_EQ(user.value("stageProgress", 0), -23);
    EXPECT_EQ(user.value("userExp", -1), expBefore + hud.rewards_EXP);
    EXPECT_EQ(inventory.value("coin", -1), coins);
}

} // namespace
} // namespace korvath

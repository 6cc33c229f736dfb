// The battle HUD tree: it builds on the manager's components and leaves no
// widget of the flow, the bar, the cards or the panels unwired.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "app/GamePlayHud.h"
#include "battle/hud/GameManager.h"
#include "battle/hud/PlaceUnitButton.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/PlaceUnitSlot.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/RewardButton.h"
#include "battle/hud/UIEnemyUnitDataExpand.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "battle/hud/UIGameRuleButton.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITipManager.h"
#include "battle/skills/HeroSkillCard.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/FloorLevel.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/units/UnitList.h"
#include "platform/anim/Animator.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDump.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// These traits sort field types at compile time. The general template answers false and the
// specialisation answers true, which lets Unwired pick a check for each field without naming the
// component's types.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};

// Every reference field a component describes, except those named in `skip`,
// must be set (lists: not empty and no hole).
template <class C>
std::vector<std::string> Unwired(C& component, std::vector<std::string_view> skip = {}) {
    std::vector<std::string> missing;
    // Describe hands this a field's name and a pointer to member. The generic parameter lets one
    // lambda take fields of different types, and a skipped name returns from that one call only,
    // so the walk goes on with the next field.
    auto visit = [&](std::string_view name, auto member) {
        for (std::string_view s : skip)
            if (s == name) return;
        auto& field = component.*member;
        using F = std::remove_cvref_t<decltype(field)>;
        // A field that is neither a Ref nor a list of Refs matches no branch, so plain numbers and
        // strings are never reported as missing.
        if constexpr (IsRef<F>::value) {
            if (!field) missing.emplace_back(name);
        } else if constexpr (IsRefList<F>::value) {
            // An empty list fails just like one with a hole. A list of one set and one null entry
            // ends as true && true && false, and is reported once under the list's name, without
            // the index.
            bool ok = !field.empty();
            for (const auto& r : field) ok = ok && bool(r);
            if (!ok) missing.emplace_back(name);
        }
    };
    C::Describe(visit);
    return missing;
}

// Any object of the tree by name, hidden ones included.
GameObject* FindInTree(Transform& root, std::string_view name) {
    // The node is tested before its children, so with repeated names the first in depth-first
    // order wins.
    if (root.gameObject().name == name) return &root.gameObject();
    for (int i = 0; i < root.childCount(); ++i)
        if (GameObject* found = FindInTree(*root.GetChild(i), name)) return found;
    return nullptr;
}

// Each test gets a newly built HUD on an inactive manager. Tests that only inspect the wiring
// leave the manager off; NamedControlsAreBound switches it on before it clicks.
class GamePlayHudTest : public test::WorldTest {
protected:
    GamePlayHudTest() {
        GameObject& camera = GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();
        // As the scene builder does it: the components first, in its order, inactive.
        manager_ = &GameObject::Create("GameManager");
        manager_->SetActive(false);
        manager_->AddComponent<BattleFlow>();
        manager_->AddComponent<GameManager>();
        stage_ = &manager_->AddComponent<LevelEditor>();
        manager_->AddComponent<GameRule>();
        ui_ = &manager_->AddComponent<UIManager>();
        manager_->AddComponent<BattleEndData>();
        manager_->AddComponent<FloorLevel>();
        units_ = &manager_->AddComponent<PlayerUnitData>();
        placement_ = &manager_->AddComponent<PlaceUnitManager>();
        skills_ = &manager_->AddComponent<HeroSkillManager>();
        manager_->AddComponent<UnitList>();
        tips_ = &manager_->AddComponent<UITipManager>();
        enemyInfo_ = &manager_->AddComponent<UIEnemyUnitDataManager>();
        stage_->thisGamemode = GameMode::Event;  // no stage text needed
        stage_->useConfiguredLevel = true;
        // Has to follow the AddComponent calls above: it receives only the manager, and the tests
        // then read the widgets out of those components' fields.
        BuildGamePlayHud(*manager_);
    }

    // Looks the HUD root up again on each call and searches below it, so a match elsewhere in the
    // world does not count. Null means that either the root or the widget is missing.
    GameObject* Widget(std::string_view name) {
        GameObject* hud = GameObject::Find("GamePlayHud");
        return hud ? FindInTree(hud->transform(), name) : nullptr;
    }

    GameObject* manager_;
    LevelEditor* stage_;
    UIManager* ui_;
    PlayerUnitData* units_;
    PlaceUnitManager* placement_;
    HeroSkillManager* skills_;
    UITipManager* tips_;
    UIEnemyUnitDataManager* enemyInfo_;
};

TEST_F(GamePlayHudTest, EveryWidgetOfTheFlowIsWired) {
    // The tiles come from the scene builder, not from the HUD.
    EXPECT_EQ(Unwired(*ui_, {"place_floor"}), std::vector<std::string>{});
    // Unwired accepts a list with a single entry, so the lengths need checks of their own.
    EXPECT_EQ(ui_->rewards_button.size(), 4u);
    EXPECT_EQ(ui_->enemyType_icon.size(), 7u);
    EXPECT_EQ(ui_->enemyType_count.size(), 7u);
    EXPECT_EQ(ui_->proposal_text.size(), size_t(UIManager::kProposalSlots));
    EXPECT_GE(ui_->sliderBar_sprite.size(), 3u);
    EXPECT_GE(ui_->buttonBG.size(), 2u);
    EXPECT_GE(ui_->ticket_sprite.size(), 2u);
    for (const Ref<RewardButton>& entry : ui_->rewards_button)
        EXPECT_EQ(Unwired(*entry), std::vector<std::string>{}) << entry->name();
    // The panels that appear later start hidden.
    for (const Ref<GameObject>& o : {ui_->msg_obj, ui_->endPanel, ui_->copntainer_main, ui_->copntainer_daily,
                                     ui_->gameRule_icon, ui_->gameRuleInfoPanel})
        EXPECT_FALSE(o->activeSelf()) << o->name;
    EXPECT_TRUE(ui_->unitPlace->activeSelf());
    EXPECT_TRUE(ui_->costPanel->activeSelf());
}

TEST_F(GamePlayHudTest, NeighboursAreWired) {
    EXPECT_EQ(Unwired(*units_, {"placeUnitSlotList"}), std::vector<std::string>{});
    EXPECT_EQ(units_->emptyUnit.size(), 3u);
    EXPECT_FALSE(units_->unitSlotTemplate->activeSelf());
    PlaceUnitButton* card = units_->unitSlotTemplate->GetComponent<PlaceUnitButton>();
    // Both asserts guard the template, since the card is dereferenced right after them.
    ASSERT_NE(card, nullptr);
    ASSERT_NE(units_->unitSlotTemplate->GetComponent<PlaceUnitSlot>(), nullptr);
    EXPECT_EQ(Unwired(*card), std::vector<std::string>{});
    // A skipped name is not checked either way: the test passes whether those fields are set or
    // empty.
    EXPECT_EQ(Unwired(*placement_, {"place_floor", "floor_Record", "chooseUnitComponent", "target_unit",
                                    "lastTarget_unit", "levelEditor", "uIManager"}),
              std::vector<std::string>{});
    ASSERT_EQ(skills_->heroSkillCards.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The names count from one and the list from zero, so entry 0 must be "SkillCard1". This
        // fixes the order of the cards as well as their number.
        EXPECT_EQ(skills_->heroSkillCards[i]->name(), "SkillCard" + std::to_string(i + 1));
        // The button picture and the point object are template fields the card never reads.
        EXPECT_EQ(Unwired(*skills_->heroSkillCards[i], {"skill_btn", "pointObj"}), std::vector<std::string>{});
    }
    EXPECT_EQ(Unwired(*enemyInfo_), std::vector<std::string>{});
    ASSERT_NE(enemyInfo_->unitData->GetComponent<UIEnemyUnitDataExpand>(), nullptr);
    EXPECT_EQ(Unwired(*enemyInfo_->unitData->GetComponent<UIEnemyUnitDataExpand>()), std::vector<std::string>{});
    EXPECT_EQ(Unwired(*tips_), std::vector<std::string>{});
    UIGameRuleButton* rule = ui_->gameRule_icon->GetComponent<UIGameRuleButton>();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(Unwired(*rule), std::vector<std::string>{});
    EXPECT_EQ(rule->gameRule_sprite.size(), size_t(UIGameRuleButton::kRuleIconCount));
    GameManager& registry = *manager_->GetComponent<GameManager>();
    // Stage setup and the floor are the scene builder's to wire.
    EXPECT_EQ(Unwired(registry, {"floorLevel", "levelEditor"}), std::vector<std::string>{});
}

TEST_F(GamePlayHudTest, NamedControlsAreBound) {
    for (const char* name : {"StartButton", "ClearAllButton", "SpeedButton", "PauseButton", "AutoSkillButton",
                             "MenuButton", "MessageBox", "UnitBar", "EndPanel", "VictoryPanel", "DefeatPanel",
                             "ContinueButton", "RestartButton", "BackToMenuButton", "DoubleRewardButton"})
        EXPECT_NE(Widget(name), nullptr) << name;
    // The names above are looked up while the manager is still inactive. The clicks below come
    // after it is switched on and has had one frame.
    manager_->SetActive(true);
    Frames(1);
    // Clicking goes to the HUD's handlers.
    Widget("SpeedButton")->GetComponent<Button>()->onClick.Raise();
    // The label is read only after the second click, so nothing is said here about what it shows
    // in between.
    Widget("SpeedButton")->GetComponent<Button>()->onClick.Raise();
    EXPECT_EQ(ui_->speed_text->text, "X2");
    // The test has placed no unit, so the start button answers with a message.
    Widget("StartButton")->GetComponent<Button>()->onClick.Raise();
    EXPECT_EQ(ui_->LastMessage(), "Please Assign Unit!");
    Widget("FilterButton_archer")->GetComponent<Button>()->onClick.Raise();
    EXPECT_EQ(units_->filterCategory, "archer");
}

// The panels that open on top, the enemy info and the rule info, leave
// every deployment control free on each screen shape.
TEST_F(GamePlayHudTest, TheInfoPanelsOpenClearOfTheDeploymentControls) {
    GameObject* enemyPanel = enemyInfo_->panel.get();
    ASSERT_NE(enemyPanel, nullptr);
    for (glm::ivec2 screen :
         {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2340, 1080), glm::ivec2(1080, 2340)}) {
        // The size is set and both panels are opened before the frame runs, so the rectangles and
        // the dump read afterwards belong to this screen shape and not to the previous one.
        Screen::SetSize(screen.x, screen.y);
        enemyPanel->SetActive(true);
        ui_->gameRuleInfoPanel->SetActive(true);
        Frames(1);
        const std::vector<Rect> panels{RectTransform::Of(*enemyPanel).screenRect(),
                                       RectTransform::Of(*ui_->gameRuleInfoPanel).screenRect()};
        const nlohmann::json dump = UiDump::Collect(glm::vec2(screen));
        int controls = 0;
        for (const nlohmann::json& w : dump.at("widgets")) {
            if (!w.at("interactive") || !w.at("visible")) continue;
            const std::string path = w.at("path");
            // The open panels' own controls naturally lie inside the panels, so they are left out
            // by path. The match is on a part of the path, which means a deployment control placed
            // under a parent with "InfoPanel" in its name would go unchecked too.
            if (path.find("InfoPanel") != std::string::npos) continue;
            ++controls;
            const nlohmann::json& r = w.at("rect");
            // The dump measures y from the top edge to the widget's top, while screenRect counts
            // from the bottom, so y is turned over. On a screen 720 high, a widget at y 20 with
            // height 50 gets 720 - 20 - 50 = 650 as its lower edge.
            const Rect control{r.at("x"), float(screen.y) - r.at("y").get<float>() - r.at("h").get<float>(), r.at("w"),
                               r.at("h")};
            for (const Rect& panel : panels) {
                // The overlap must exceed one pixel in both directions to count, which lets edges
                // touch or differ by rounding. An overlap of 1 by 300 passes, one of 2 by 300
                // fails.
                const Rect both = panel.Intersect(control);
                EXPECT_FALSE(both.width > 1 && both.height > 1)
                    << path << " lies under an open info panel at " << screen.x << "x" << screen.y;
            }
        }
        // Without this count, a dump with no visible controls would pass the loop without a single
        // comparison.
        EXPECT_GT(controls, 10) << "the deployment's controls are in the dump";
    }
}

} // namespace
} // namespace korvath

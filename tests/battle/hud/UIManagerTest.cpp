// The battle HUD's flow: start checks and the message box, the start and end
// sequences, rewards, daily entries, stage progress and the speed buttons.

#include "battle/hud/UIManager.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GamePlayHud.h"
#include "battle/hud/GameManager.h"
#include "battle/hud/RewardButton.h"
#include "battle/hud/UIEnemyUnitDataExpand.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "battle/hud/UIGameRuleButton.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/DataEvents.h"
#include "data/save/DataInventory.h"
#include "data/save/DataUser.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// The battle manager with the components the flow talks to, the real HUD
// tree, and fresh save records. Stage setup runs as an event stage (it does
// nothing then); each test picks its mode after the first frame.
class HudFixture {
public:
    // Plain pointers into the test world: the fixture creates these objects but does not delete
    // them. They stay usable until a test destroys one, as the test of the stage's notices does
    // with the HUD.
    GameObject* manager;
    BattleFlow* flow;
    LevelEditor* stage;
    GameRule* rule;
    UIManager* ui;
    BattleEndData* endData;

    HudFixture() {
        manager = &GameObject::Create("GameManager");
        // The manager stays inactive while its components are added and wired, and is switched on
        // in the last line. Activating it earlier would let components start with missing
        // references, tables or save records.
        manager->SetActive(false);
        flow = &manager->AddComponent<BattleFlow>();
        GameManager& registry = manager->AddComponent<GameManager>();
        stage = &manager->AddComponent<LevelEditor>();
        rule = &manager->AddComponent<GameRule>();
        ui = &manager->AddComponent<UIManager>();
        endData = &manager->AddComponent<BattleEndData>();
        // The registry is how the parts find each other, so it has to name the HUD and the stage
        // before the manager becomes active.
        registry.uIManager = ui;
        registry.levelEditor = stage;
        stage->thisGamemode = GameMode::Event;
        stage->useConfiguredLevel = true;
        stage->allyFolder = &GameObject::Create("AllyFolder");
        stage->enemyFolder = &GameObject::Create("EnemyFolder");
        // This fills the HUD's references to texts, buttons and panels. It also creates the object
        // names, such as "MessageBox" and "EndPanel", that Shown() looks up.
        BuildGamePlayHud(*manager);

        // The two units differ in both category and rarity, so a ban of either kind can hit one
        // and spare the other.
        auto table = std::make_shared<ServerDataUnitStat>();
        table->unitStatList.push_back(Record(101, "Swordsman", "Common"));
        table->unitStatList.push_back(Record(201, "Archer", "Rare"));
        ServerDataProcessor::serverDataUnitStat = table;
        // Fresh records replace whatever an earlier test left. Their stage progress starts at -24,
        // a value the daily test relies on without setting it.
        UserDataProcessor::ResetUserData();
        manager->SetActive(true);
    }
    ~HudFixture() {
        // The table is held in a static pointer and would otherwise stay published after the test.
        ServerDataProcessor::serverDataUnitStat.reset();
    }

    // Makes a table row with just the fields the checks need. The category and rarity keep their
    // capital letters, which the ban cases with lower-case names depend on.
    static ServerDataUnitStat::unitStatStruct Record(int32_t id, const std::string& category, const std::string& rarity) {
        ServerDataUnitStat::unitStatStruct r;
        r.unitID = id;
        r.cost = 10;
        r.unitCategory = category;
        r.unitRarity = rarity;
        return r;
    }

    // A deployment tile holding a unit, known to the HUD.
    void Deploy(int32_t unitID) {
        // Tiles are numbered from 1 by the current length of the list. Deploying does not touch
        // the stage's cost or unit counters, so tests that need them set them by hand.
        GameObject& tile = GameObject::Create("Tile" + std::to_string(ui->place_floor.size() + 1));
        PlaceUnit_Floor& floor = tile.AddComponent<PlaceUnit_Floor>();
        floor.haveUnit = true;
        floor.unitID = unitID;
        ui->place_floor.emplace_back(&floor);
    }

    // The battle has run and the rule has decided.
    void Decide(bool victory, bool defeat) {
        // Nothing ends at this point. The HUD notices the outcome on a later frame, so a test has
        // to run frames or seconds before it looks at the results.
        flow->battleStart = true;
        rule->vectory = victory;
        rule->defeat = defeat;
    }

    // These three accessors dereference the static records, which exist once the constructor has
    // reset the user data.
    DataUser& user() { return *UserDataProcessor::dataUser; }
    DataInventory& inventory() { return *UserDataProcessor::dataInventory; }
    DataEvents& events() { return *UserDataProcessor::dataEvents; }
    bool Shown(const char* name) {
        // An object counts as shown when it and all its parents are active. A name that is not
        // found counts as not shown, so a negative check also holds for an object that does not
        // exist.
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    std::string ContinueText() { return ui->continue_text->text; }
    bool ContinueEnabled() { return ui->continue_button->interactable; }
};

class UIManagerTest : public test::WorldTest {
protected:
    // The one frame runs while the stage is still in event mode, so the components start up before
    // the test body chooses its own mode and values. The member hud_ is built before this body
    // runs.
    UIManagerTest() { Frames(1); }
    HudFixture hud_;
};

// ---- Start checks ----------------------------------------------------------------

struct StartCase {
    // One row describes the deployed army, the bans, the counters and the message that pressing
    // start should give. The bans and the counters are independent, so a row can break several
    // rules at once and show which one is reported.
    const char* what;
    std::vector<int32_t> army;
    std::vector<int32_t> banID;
    std::vector<std::string> banCategory, banRarity;
    int32_t nowCost, nowUnits;
    const char* message;  // "" when the start sequence begins
};

class UIManagerStartTest : public UIManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(UIManagerStartTest, ChecksInOrder) {
    // The counters come from the case, not from the army, so a row can claim 5 units while a
    // single tile is filled.
    const StartCase& c = GetParam();
    for (int32_t id : c.army) hud_.Deploy(id);
    hud_.stage->banUnitID = c.banID;
    hud_.stage->banUnitCategoryName = c.banCategory;
    hud_.stage->banUnitRarityName = c.banRarity;
    // Both limits are inclusive: cost 100 with 4 units may start, while cost 101 or a fifth unit
    // is refused.
    hud_.stage->maxCost = 100;
    hud_.stage->maxUnitNum = 4;
    hud_.stage->nowCost = c.nowCost;
    hud_.stage->nowUnitNum = c.nowUnits;
    hud_.ui->BattleStart();
    EXPECT_EQ(hud_.ui->LastMessage(), c.message) << c.what;
    // A refused start must leave startBtnPressed unset, so the player can correct the army and
    // press again.
    EXPECT_EQ(hud_.flow->startBtnPressed, std::string(c.message).empty()) << c.what;
    if (*c.message) {
        EXPECT_TRUE(hud_.Shown("MessageBox")) << c.what;
        EXPECT_EQ(hud_.ui->msg_text->text, c.message) << c.what;
    }
}

// The rows fix the order of the checks: empty army, bans, cost, unit count. With cost 150 and a
// banned unit the ban is reported, and with cost 101 and 5 units the cost is.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIManagerStartTest,
    ::testing::Values(StartCase{"no units", {}, {}, {}, {}, 0, 0, "Please Assign Unit!"},
                      StartCase{"ban beats cost", {101}, {101}, {}, {}, 150, 1, "Prohibited Unit Exsist!"},
                      StartCase{"category ban, any letter case in the table", {201}, {}, {"archer"}, {}, 10, 1,
                                "Prohibited Unit Exsist!"},
                      StartCase{"rarity ban of the level-1 record", {201}, {}, {}, {"rare"}, 10, 1,
                                "Prohibited Unit Exsist!"},
                      StartCase{"bans of other units pass", {101}, {201}, {"archer"}, {"rare"}, 10, 1, ""},
                      StartCase{"cost before unit limit", {101}, {}, {}, {}, 101, 5, "Out of Cost!"},
                      StartCase{"unit limit", {101}, {}, {}, {}, 100, 5, "Exceed Unit Limit!"},
                      StartCase{"at both limits", {101}, {}, {}, {}, 100, 4, ""}));

TEST_F(UIManagerTest, MessageBoxShowsOneSecondAndIsNotExtended) {
    // The box opens at 0 s, gets a new text at 0.5 s, is still open at 0.9 s and is gone by 1.1 s.
    // Had the second message restarted the second, the box would have lasted until 1.5 s.
    hud_.ui->ShowMessage("first");
    Seconds(0.5);
    hud_.ui->ShowMessage("second");
    EXPECT_EQ(hud_.ui->msg_text->text, "second");
    Seconds(0.4);
    EXPECT_TRUE(hud_.Shown("MessageBox"));
    Seconds(0.2);
    EXPECT_FALSE(hud_.Shown("MessageBox"));
    // A message after the box closed opens it again.
    hud_.ui->ShowMessage("third");
    EXPECT_TRUE(hud_.Shown("MessageBox"));
}

TEST_F(UIManagerTest, DeploymentPanelClampsAndColours) {
    // The cost lies below its range and the unit count at twice its limit, so one frame covers the
    // clamps at both ends.
    hud_.stage->maxCost = 100;
    hud_.stage->nowCost = -5;
    hud_.stage->maxUnitNum = 4;
    hud_.stage->nowUnitNum = 8;
    Frames(1);
    // The negative cost is corrected in the stage itself, not just in the text.
    EXPECT_EQ(hud_.stage->nowCost, 0);
    EXPECT_EQ(hud_.ui->cost_text->text, "0/100");
    EXPECT_EQ(hud_.ui->cost_text2->text, "Cost : 0/100");
    EXPECT_EQ(hud_.ui->unit_text->text, "8/4");
    // 8 of 4 units is a ratio of 2, but the slider stops at 1.1. The text beside it still gives
    // the true 8/4.
    EXPECT_FLOAT_EQ(hud_.ui->unit_slider->value(), 1.1f);
    EXPECT_FLOAT_EQ(hud_.ui->cost_slider->value(), 0);
    // The bar's sprite follows its own ratio: the unit bar over its limit takes sprite 2, the
    // empty cost bar sprite 0.
    EXPECT_EQ(hud_.ui->unit_bar->sprite, hud_.ui->sliderBar_sprite[2]);
    EXPECT_EQ(hud_.ui->cost_bar->sprite, hud_.ui->sliderBar_sprite[0]);
    // The background reacts to the unit count although the cost is 0, so one exceeded limit is
    // enough to turn it red. It becomes yellow at 4 of 4 and green at 3 of 4.
    EXPECT_EQ(hud_.ui->cost_BG->color, glm::vec4(0.9f, 0.243f, 0.295f, 1));

    hud_.stage->nowUnitNum = 4;  // at the limit
    Frames(1);
    EXPECT_EQ(hud_.ui->cost_BG->color, glm::vec4(0.83f, 0.764f, 0.384f, 1));
    hud_.stage->nowUnitNum = 3;
    Frames(1);
    EXPECT_EQ(hud_.ui->cost_BG->color, glm::vec4(0.35f, 0.78f, 0.4f, 1));
}

// ---- Start sequence --------------------------------------------------------------

struct SequenceCase {
    GameMode mode;
    double armed;  // seconds from the press to battleStart
};

class UIManagerSequenceTest : public UIManagerTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(UIManagerSequenceTest, StartSequenceTiming) {
    const SequenceCase& c = GetParam();
    hud_.stage->thisGamemode = c.mode;
    // One unit on the counter and a cost within the limit let the start checks pass. No tile is
    // deployed here.
    hud_.stage->nowCost = 10;
    hud_.stage->nowUnitNum = 1;
    int raised = 0;
    // Counting the event, instead of noting that it came, is what shows that a second press does
    // not raise it again.
    hud_.flow->battleStartEvent.Subscribe([&] { ++raised; });

    hud_.ui->BattleStart();
    EXPECT_TRUE(hud_.flow->startBtnPressed);
    EXPECT_TRUE(hud_.flow->battleReady);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(hud_.Shown("UnitPlaceLayer"));
    EXPECT_FALSE(hud_.Shown("CostPanel"));
    hud_.ui->BattleStart();  // a second press does nothing
    EXPECT_EQ(raised, 1);

    // The moment is bracketed by 0.05 s on either side. In main mode the battle must still be
    // waiting at 3.70 s and be running at 3.80 s.
    Seconds(c.armed - 0.05);
    EXPECT_FALSE(hud_.flow->battleStart);
    EXPECT_FALSE(hud_.rule->battleStarted);
    Seconds(0.1);
    EXPECT_TRUE(hud_.flow->battleStart);
    EXPECT_TRUE(hud_.rule->battleStarted);
    EXPECT_FALSE(hud_.flow->passiveBuffDelay);
    // The passive delay is measured from the start of the battle. This check falls 0.70 s after it
    // and the last one 0.80 s after it, so the flag has to turn on between the two.
    Seconds(0.65);
    EXPECT_FALSE(hud_.flow->passiveBuffDelay);
    Seconds(0.1);
    EXPECT_TRUE(hud_.flow->passiveBuffDelay);
}

// The main mode takes 3.25 s longer than the event mode to reach the battle, while the later
// passive delay is the same for both.
INSTANTIATE_TEST_SUITE_P(Modes, UIManagerSequenceTest,
                         ::testing::Values(SequenceCase{GameMode::Main, 3.75}, SequenceCase{GameMode::Event, 0.5}));

TEST_F(UIManagerTest, ClockTextReadsMinutesAndSeconds) {
    struct Case {
        float seconds;
        bool roundUp;
        const char* text;
    };
    // Rounding up turns 65.23 into 66 seconds, hence 1:06, and rounding down gives 1:05. With
    // rounding up a countdown reads 0:00 only when no time is left. Negative times read as zero,
    // and minutes run past 59 instead of becoming hours.
    for (const Case& c : {Case{90, true, "1:30"}, Case{89.99f, true, "1:30"}, Case{65.23f, true, "1:06"},
                          Case{65.23f, false, "1:05"}, Case{0.01f, true, "0:01"}, Case{0, true, "0:00"},
                          Case{-1, true, "0:00"}, Case{599.5f, false, "9:59"}, Case{3600, false, "60:00"}})
        EXPECT_EQ(UIManager::ClockText(c.seconds, c.roundUp), c.text) << c.seconds;
}

struct TimerCase {
    // The rule decides what the timer means: "timer" shows the limit and then counts down, the
    // other rules show nothing before the start and then count up.
    const char* rule;
    int32_t limit;
    const char* deployment;  // before the start
    const char* battle;      // two seconds into the battle
};

class UIManagerTimerTest : public UIManagerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(UIManagerTimerTest, ShowsTheLimitThenTheTimeLeftOrTheBattleTime) {
    const TimerCase& c = GetParam();
    hud_.stage->thisGamemode = GameMode::Main;
    hud_.stage->gamerule = c.rule;
    hud_.stage->time = c.limit;
    hud_.ui->ShowGameRule();
    EXPECT_EQ(hud_.ui->timer_text->text, c.deployment);
    // The flags are set directly, which skips the start sequence and its waiting time.
    hud_.flow->battleReady = hud_.flow->battleStart = true;
    Seconds(2);
    // For the limit of 90 this leaves 88 seconds, shown as 1:28. The rules without a limit get -2
    // here, which their counting-up text does not show.
    hud_.rule->nowTime = float(c.limit) - 2;  // the rule's own clock does not run here
    Frames(1);
    EXPECT_TRUE(hud_.Shown("BattleGroupMain"));
    EXPECT_EQ(hud_.ui->timer_text->text, c.battle);
    // The battle time stops with the end.
    hud_.flow->end = true;
    // A battle time that kept running would read about 0:05 by now.
    Seconds(3);
    EXPECT_EQ(hud_.ui->timer_text->text, c.battle);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, UIManagerTimerTest,
    ::testing::Values(TimerCase{"timer", 90, "<size=18>TIME LIMIT</size> 1:30", "<size=18>TIME LEFT</size> 1:28"},
                      TimerCase{"eliminate", 0, "", "<size=18>BATTLE TIME</size> 0:02"},
                      TimerCase{"killTarget", 0, "", "<size=18>BATTLE TIME</size> 0:02"}));

// ---- Speed and pause -------------------------------------------------------------

TEST_F(UIManagerTest, SpeedButtonFirstPressKeepsX1) {
    EXPECT_EQ(hud_.ui->speed_text->text, "X1");
    // The first press stores X1, the speed already shown, and later presses alternate between the
    // two speeds.
    const std::vector<std::pair<const char*, float>> presses{{"X1", 1}, {"X2", 2}, {"X1", 1}};
    for (const auto& [label, stored] : presses) {
        hud_.ui->BattleSpeed();
        EXPECT_EQ(hud_.ui->speed_text->text, label);
        EXPECT_EQ(PlayerPrefs::GetFloat("BattleSpeed"), stored);
        EXPECT_EQ(Time::timeScale(), 1);  // before the battle the clock keeps its pace
    }
    // The third press stored X1, so this fourth one goes to X2. Now that the battle runs, the
    // choice reaches the clock at once.
    hud_.flow->battleStart = true;
    hud_.ui->BattleSpeed();
    EXPECT_EQ(Time::timeScale(), 2);
}

TEST_F(UIManagerTest, PauseRestoresOneBeforeBattleAndStoredSpeedDuring) {
    // The stored speed is 2 from the start, so a resume to 1 before the battle shows that it is
    // ignored until then.
    PlayerPrefs::SetFloat("BattleSpeed", 2);
    hud_.ui->BattleStop();
    EXPECT_EQ(Time::timeScale(), 0);
    hud_.ui->BattleStop();
    EXPECT_EQ(Time::timeScale(), 1);
    hud_.flow->battleStart = true;
    // The first call pauses, the second resumes. During the battle the resume takes the stored
    // speed, not a plain 1.
    hud_.ui->BattleStop();
    hud_.ui->BattleStop();
    EXPECT_EQ(Time::timeScale(), 2);
}

TEST_F(UIManagerTest, PausingShowsTheOverlayAndEscapeOrResumeEndsIt) {
    // Checks the three signs of a pause together: the stopped clock, the overlay and the caption
    // of the pause button. The text says which action led to the state.
    auto expectPaused = [&](bool paused, const char* how) {
        EXPECT_EQ(Time::timeScale() == 0, paused) << how;
        EXPECT_EQ(hud_.Shown("PausePanel"), paused) << how;
        EXPECT_EQ(hud_.ui->pause_text->text, paused ? "\u25B6" : "II") << how;
    };
    Frames(1);
    expectPaused(false, "at first");
    hud_.ui->BattleStop();  // the II button
    Frames(1);
    expectPaused(true, "the pause button");
    EXPECT_TRUE(hud_.Shown("GamePlayHud/PausePanel/PauseMenuButton"));
    // The resume button is pressed through its own click event, so its connection to the HUD is
    // tested along with the effect.
    GameObject::Find("GamePlayHud/PausePanel/ResumeButton")->GetComponent<Button>()->onClick.Raise();
    Frames(1);
    expectPaused(false, "resume");

    // Key down and key up get a frame each. Without the release in between, the second escape
    // would not count as a new press.
    auto escape = [&] {
        Input::PostKey(KeyCode::Escape, true);
        Frames(1);
        Input::PostKey(KeyCode::Escape, false);
        Frames(1);
    };
    escape();
    expectPaused(true, "escape");
    escape();
    expectPaused(false, "escape again");
}

TEST_F(UIManagerTest, AutoSkillToggles) {
    EXPECT_EQ(hud_.ui->autoSkill_text->text, "MANUAL");
    hud_.ui->AutoSkillButton();
    EXPECT_EQ(hud_.ui->autoSkill_text->text, "AUTO");
    // The choice is stored as 1 or 0 in the preferences as well as shown in the caption.
    EXPECT_EQ(PlayerPrefs::GetInt("AutoSkill"), 1);
    hud_.ui->AutoSkillButton();
    EXPECT_EQ(hud_.ui->autoSkill_text->text, "MANUAL");
    EXPECT_EQ(PlayerPrefs::GetInt("AutoSkill"), 0);
}

// ---- Rewards ---------------------------------------------------------------------

TEST_F(UIManagerTest, MainVictoryPaysWithBonusesAndAdvances) {
    hud_.stage->thisGamemode = GameMode::Main;
    hud_.user().stageProgress = 19;
    hud_.flow->rewards_CoinBouns = 1.5f;
    // The balance is read first because the test checks what the victory adds, not what the fresh
    // record starts with.
    const int32_t coinsBefore = hud_.inventory().ReadCoinAmount();
    hud_.Decide(true, false);
    Frames(1);
    // The end begins on the very next frame, but its panel follows about two seconds later: hidden
    // after 1.9 s, shown after 2.1 s.
    EXPECT_TRUE(hud_.flow->end);
    Seconds(1.9);
    EXPECT_FALSE(hud_.Shown("EndPanel"));
    Seconds(0.2);
    EXPECT_TRUE(hud_.flow->endSequenceDone);
    EXPECT_EQ(hud_.ui->rewards_Coins, 1020);  // 1.5 x 680
    EXPECT_EQ(hud_.ui->rewards_EXP, 20);
    EXPECT_EQ(hud_.inventory().ReadCoinAmount(), coinsBefore + 1020);
    EXPECT_EQ(hud_.user().stageProgress, 20);
    EXPECT_TRUE(hud_.Shown("VictoryPanel"));
    EXPECT_FALSE(hud_.Shown("DefeatPanel"));
    EXPECT_TRUE(hud_.Shown("Reward0"));
    // Reward slot 0 shows coins and slot 3 experience. The coin text carries the amount after the
    // bonus.
    EXPECT_EQ(hud_.ui->rewards_button[0]->item_text->text, "+1020");
    EXPECT_EQ(hud_.ui->rewards_button[3]->item_text->text, "EXP+20");
    EXPECT_FALSE(hud_.Shown("Reward1"));  // no box on this stage
    EXPECT_EQ(hud_.endData->battleWin, 1);
}

// ---- End sequence ----------------------------------------------------------------

TEST_F(UIManagerTest, BothOutcomesInOneFramePayAndAdvanceOnce) {
    hud_.stage->thisGamemode = GameMode::Main;
    hud_.user().stageProgress = 5;
    // Five distinct entries give the three advice texts something to choose from, so a repeated
    // pick would show up as a smaller set below.
    hud_.ui->proposal = {"a", "b", "c", "d", "e"};
    const int32_t coinsBefore = hud_.inventory().ReadCoinAmount();
    // Win and defeat are both set before the HUD sees either. The player is paid and advances as
    // for a win, yet the panel shown is the defeat one.
    hud_.Decide(true, true);
    Seconds(2.1);
    ASSERT_TRUE(hud_.flow->endSequenceDone);
    EXPECT_EQ(hud_.user().stageProgress, 6);
    EXPECT_EQ(hud_.ui->rewards_Coins, 540);
    EXPECT_EQ(hud_.inventory().ReadCoinAmount(), coinsBefore + 540);
    EXPECT_TRUE(hud_.Shown("EndPanel"));
    EXPECT_TRUE(hud_.Shown("DefeatPanel"));
    EXPECT_FALSE(hud_.Shown("VictoryPanel"));
    EXPECT_EQ(hud_.endData->battleWin, 1);
    EXPECT_EQ(hud_.endData->battleLose, 1);
    // Three different pieces of advice.
    std::set<std::string> advice;
    // A set drops duplicates, so a size of 3 means that the three texts differ.
    for (const Ref<Text>& t : hud_.ui->proposal_text) advice.insert(t->text);
    EXPECT_EQ(advice.size(), 3u);
    for (const std::string& a : advice) EXPECT_NE(std::find(hud_.ui->proposal.begin(), hud_.ui->proposal.end(), a), hud_.ui->proposal.end());
    // A further three seconds with both flags still set must not pay or advance a second time.
    Seconds(3);
    EXPECT_EQ(hud_.user().stageProgress, 6);
}

TEST_F(UIManagerTest, PassivesStopWhenTheEndBegins) {
    // The flag is set by hand since no start sequence ran. It has to fall on the first frame of
    // the end, well before the end panel appears.
    hud_.flow->passiveBuffDelay = true;
    hud_.Decide(false, true);
    Frames(1);
    EXPECT_TRUE(hud_.flow->end);
    EXPECT_FALSE(hud_.flow->passiveBuffDelay);
    EXPECT_FALSE(hud_.Shown("EndPanel"));
}

struct LastStageCase {
    // Progress before the win. Winning at 59 leads to 60 and the next stage can be opened; winning
    // at 60 still advances to 61, but the button then reads "Coming soon" and is disabled.
    int32_t progress;
    bool comingSoon;
};

class UIManagerLastStageTest : public UIManagerTest, public ::testing::WithParamInterface<LastStageCase> {};

TEST_P(UIManagerLastStageTest, WinningTheLastStage) {
    hud_.stage->thisGamemode = GameMode::Main;
    hud_.user().stageProgress = GetParam().progress;
    hud_.Decide(true, false);
    Seconds(2.1);
    EXPECT_EQ(hud_.user().stageProgress, GetParam().progress + 1);
    EXPECT_EQ(hud_.ContinueText(), GetParam().comingSoon ? "Coming soon" : "NEXT STAGE");
    EXPECT_EQ(hud_.ContinueEnabled(), !GetParam().comingSoon);
}

INSTANTIATE_TEST_SUITE_P(Progress, UIManagerLastStageTest,
                         ::testing::Values(LastStageCase{59, false}, LastStageCase{60, true}));

// Continue and Retry both open the next stage after a main victory (the
// progress has advanced) and both replay after anything else: one shows,
// captioned with where it goes. The double reward needs a paid victory and
// an advertisement service to play its slot.
struct EndButtonsCase {
    // One row gives the mode, the outcome flags and whether anyone listens for advertisement
    // requests, followed by the button, caption and double reward that must result.
    const char* what;
    GameMode mode;
    bool victory, defeat, adService;
    const char* shownButton;  // "ContinueButton" or "RestartButton"
    const char* caption;
    bool doubleReward;
};

class UIManagerEndButtonsTest : public UIManagerTest, public ::testing::WithParamInterface<EndButtonsCase> {};

TEST_P(UIManagerEndButtonsTest, OneButtonPerDestinationCaptionedWithIt) {
    const EndButtonsCase& c = GetParam();
    hud_.stage->thisGamemode = c.mode;
    hud_.user().stageProgress = 4;
    // Both daily modes get three entries, so the daily victory has some left to restart with after
    // using one.
    hud_.events().trainingDailyEntryTimes = hud_.events().exploreDailyEntryTimes = 3;
    std::vector<int32_t> slots;
    // A subscriber to this event stands for the advertisement service. Without one the double
    // reward button stays hidden even after a paid victory.
    if (c.adService) hud_.ui->rewardedAdRequested.Subscribe([&](int32_t slot) { slots.push_back(slot); });
    hud_.Decide(c.victory, c.defeat);
    Seconds(2.1);
    ASSERT_TRUE(hud_.flow->endSequenceDone) << c.what;
    const bool continueShown = std::string(c.shownButton) == "ContinueButton";
    EXPECT_EQ(hud_.Shown("ContinueButton"), continueShown) << c.what;
    EXPECT_EQ(hud_.Shown("RestartButton"), !continueShown) << c.what;
    // The caption is read from whichever of the two buttons should be visible, since the hidden
    // one may hold any text.
    EXPECT_EQ(continueShown ? hud_.ContinueText() : hud_.ui->retry_text->text, c.caption) << c.what;
    EXPECT_TRUE(hud_.Shown("BackToMenuButton")) << c.what;
    EXPECT_TRUE(hud_.Shown("LevelTitle2")) << c.what;
    EXPECT_FALSE(hud_.Shown("LevelTitle")) << "one title on the end screen: " << c.what;
    EXPECT_EQ(hud_.Shown("DoubleRewardButton"), c.doubleReward) << c.what;
    if (c.doubleReward) {
        // The request must arrive exactly once and with the double reward's slot number.
        hud_.ui->ButtonADReward();
        EXPECT_EQ(slots, std::vector<int32_t>{UIManager::kDoubleRewardAdSlot}) << c.what;
    }
}

// The row with both outcomes takes the victory's button and reward, because the progress did
// advance. The random mode's victory pays nothing, so it is treated like a defeat here.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, UIManagerEndButtonsTest,
    ::testing::Values(
        EndButtonsCase{"main victory", GameMode::Main, true, false, true, "ContinueButton", "NEXT STAGE", true},
        EndButtonsCase{"main victory, no ad service", GameMode::Main, true, false, false, "ContinueButton",
                       "NEXT STAGE", false},
        EndButtonsCase{"main defeat", GameMode::Main, false, true, true, "RestartButton", "PLAY AGAIN", false},
        EndButtonsCase{"both in one frame: the progress advanced", GameMode::Main, true, true, true, "ContinueButton",
                       "NEXT STAGE", true},
        EndButtonsCase{"daily victory", GameMode::DailyCoin, true, false, true, "ContinueButton", "Restart", true},
        EndButtonsCase{"random victory pays nothing", GameMode::Random, true, false, true, "RestartButton",
                       "PLAY AGAIN", false}));

struct DailyCase {
    // The left values are the entries and passes before the victory. The count text, the button
    // state and the last two values describe what is left after it.
    GameMode mode;
    int32_t entries, passes;
    const char* countText;
    bool restartEnabled;
    int32_t entriesAfter, passesAfter;
};

class UIManagerDailyTest : public UIManagerTest, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(UIManagerDailyTest, VictoryUsesAnEntryAndShowsWhatIsLeft) {
    const DailyCase& c = GetParam();
    // The experience mode uses training entries and passes, the coin mode explore ones. The same
    // flag picks the records to fill, the ticket picture and the records to read back.
    const bool training = c.mode == GameMode::DailyEXP;
    hud_.stage->thisGamemode = c.mode;
    if (training) {
        hud_.events().trainingDailyEntryTimes = c.entries;
        hud_.inventory().AddTrainingPass(c.passes);
    } else {
        hud_.events().exploreDailyEntryTimes = c.entries;
        hud_.inventory().AddExplorePass(c.passes);
    }
    hud_.Decide(true, false);
    Seconds(2.1);
    ASSERT_TRUE(hud_.flow->endSequenceDone);
    EXPECT_TRUE(hud_.Shown("DailyRestartGroup"));
    EXPECT_EQ(hud_.ui->restartCount_text->text, c.countText);
    EXPECT_EQ(hud_.ContinueText(), "Restart");
    EXPECT_EQ(hud_.ContinueEnabled(), c.restartEnabled);
    EXPECT_EQ(hud_.ui->ticket_image->sprite, hud_.ui->ticket_sprite[training ? 1 : 0]);
    EXPECT_EQ(training ? hud_.events().ReadTrainingDailyEntryTimes() : hud_.events().ReadExploreDailyEntryTimes(),
              c.entriesAfter);
    EXPECT_EQ(training ? hud_.inventory().ReadTrainingPassCount() : hud_.inventory().ReadExplorePassCount(),
              c.passesAfter);
    // -24 is the progress of a fresh record, which this test never sets.
    EXPECT_EQ(hud_.user().stageProgress, -24);  // daily levels leave the stage progress
}

// A victory takes a daily entry first and a pass only when no entry is left: 2 entries and 1 pass
// become 1 and 1, while 0 entries and 2 passes become 0 and 1. The restart button stays enabled as
// long as either remains. Remaining passes are shown in brackets, and the brackets are left out
// when there are none.
INSTANTIATE_TEST_SUITE_P(
    Entries, UIManagerDailyTest,
    ::testing::Values(DailyCase{GameMode::DailyEXP, 3, 0, "<color=#00ff00>2</color>/3", true, 2, 0},
                      DailyCase{GameMode::DailyCoin, 2, 1, "1/3 (+1)", true, 1, 1},
                      DailyCase{GameMode::DailyEXP, 0, 2, "<color=#ff0000>0</color>/3 (<color=#00ff00>+1</color>)",
                                true, 0, 1},
                      DailyCase{GameMode::DailyEXP, 1, 0, "<color=#ff0000>0</color>/3", false, 0, 0},
                      DailyCase{GameMode::DailyCoin, 0, 1, "<color=#ff0000>0</color>/3", false, 0, 0}));

struct DailyRewardCase {
    GameMode mode;
    // The damage dealt in the mode's own counter, and the factor applied to what it earns.
    int32_t damage;
    float bonus;
    int32_t coins, exp;
};

class UIManagerDailyRewardTest : public UIManagerTest, public ::testing::WithParamInterface<DailyRewardCase> {};

TEST_P(UIManagerDailyRewardTest, DamageBecomesTheReward) {
    const DailyRewardCase& c = GetParam();
    hud_.stage->thisGamemode = c.mode;
    // Only the counter of the mode under test is filled, so a reward of the other kind has to come
    // out as 0.
    hud_.endData->dailyCoin_damage = c.mode == GameMode::DailyCoin ? c.damage : 0;
    hud_.endData->dailyEXP_damage = c.mode == GameMode::DailyEXP ? c.damage : 0;
    // Both factors get the same value. The one for the other reward has nothing to multiply.
    hud_.flow->rewards_CoinBouns = hud_.flow->rewards_EXPBouns = c.bonus;
    const int32_t coinsBefore = hud_.inventory().ReadCoinAmount();
    hud_.Decide(true, false);
    Seconds(2.1);
    EXPECT_EQ(hud_.ui->rewards_Coins, c.coins);
    EXPECT_EQ(hud_.ui->rewards_EXP, c.exp);
    EXPECT_EQ(hud_.inventory().ReadCoinAmount(), coinsBefore + c.coins);
    // The text is checked just for a reward that is paid, as a row earning nothing has no expected
    // wording.
    if (c.coins > 0) {
        EXPECT_EQ(hud_.ui->rewards_button[0]->item_text->text, "+" + std::to_string(c.coins));
    }
    if (c.exp > 0) {
        EXPECT_EQ(hud_.ui->rewards_button[3]->item_text->text, "EXP+" + std::to_string(c.exp));
    }
}

// Coins do not grow in step with damage: at the first row's rate 1000 damage with a factor of 2
// would give 40, but 50 is expected. Experience is a whole number, as the row with 12345 damage
// shows.
INSTANTIATE_TEST_SUITE_P(Rewards, UIManagerDailyRewardTest,
                         ::testing::Values(DailyRewardCase{GameMode::DailyCoin, 1000000, 1, 20000, 0},
                                           DailyRewardCase{GameMode::DailyCoin, 1000, 2, 50, 0},
                                           DailyRewardCase{GameMode::DailyEXP, 12345, 1, 0, 24},
                                           DailyRewardCase{GameMode::DailyEXP, 10000, 1.5f, 0, 30}));

TEST_F(UIManagerTest, LootBoxGoesToTheInventory) {
    hud_.stage->thisGamemode = GameMode::Main;
    hud_.stage->chest_id = 506;
    hud_.user().stageProgress = -20;  // a tutorial stage, but box 506 always waits in the inventory
    hud_.Decide(true, false);
    Seconds(2.1);
    // Comparing the whole list also shows that the box was added once and nothing else with it.
    EXPECT_EQ(hud_.inventory().timeGatedLootBoxIDList, std::vector<int32_t>{506});
    EXPECT_TRUE(hud_.Shown("Reward1"));
}

TEST_F(UIManagerTest, EndSequenceSavesTheRecords) {
    hud_.stage->thisGamemode = GameMode::Main;
    hud_.user().stageProgress = 3;
    hud_.Decide(true, false);
    Seconds(2.1);
    // The test reads the files on disk, so it covers the writing itself and not just the records
    // in memory.
    const std::filesystem::path folder = UserDataProcessor::SaveFolder();
    for (std::string_view file : {UserDataProcessor::kDataUserFile, UserDataProcessor::kDataInventoryFile,
                                  UserDataProcessor::kDataEventsFile})
        EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
    std::ifstream in(folder / UserDataProcessor::kDataUserFile);
    const nlohmann::json user = nlohmann::json::parse(in);
    // The default of 0 stands for a missing key and cannot be mistaken for the expected 4, which
    // is the 3 set above plus one.
    EXPECT_EQ(user.value("stageProgress", 0), 4);
    EXPECT_EQ(user.value("userExp", 0), hud_.ui->rewards_EXP);
}

TEST_F(UIManagerTest, ClearAllEmptiesTheFloorUntilStart) {
    hud_.Deploy(101);
    // Deploy leaves the counters alone, so they are given values here to have something to clear.
    hud_.stage->nowCost = 10;
    hud_.stage->nowUnitNum = 1;
    hud_.flow->heroNum = 2;
    hud_.flow->playerPower = 300;
    hud_.ui->DestroyAllUnit();
    // Clearing empties the tile but keeps it in the HUD's list, ready for another unit.
    EXPECT_FALSE(hud_.ui->place_floor[0]->haveUnit);
    EXPECT_EQ(hud_.stage->nowCost, 0);
    EXPECT_EQ(hud_.stage->nowUnitNum, 0);
    EXPECT_EQ(hud_.flow->heroNum, 0);
    EXPECT_EQ(hud_.flow->playerPower, 0);
    // Once start has been pressed the call must do nothing, which the cost of 10 shows by staying
    // as it is.
    hud_.flow->startBtnPressed = true;
    hud_.stage->nowCost = 10;
    hud_.ui->DestroyAllUnit();
    EXPECT_EQ(hud_.stage->nowCost, 10);
}

TEST_F(UIManagerTest, HelpButtonAsksForEveryPagePastStage25AndOnlyBeforeTheStart) {
    struct Case {
        int32_t stageProgress, storedPage;
        bool started;
        std::vector<std::pair<int32_t, int32_t>> asked;  // (highest page, page shown)
    };
    // Up to and including stage 25 the highest page is the stored one, so progress 25 with page 6
    // asks for {6, 0}. From 26 on it is 10, whatever is stored. After the start no request is
    // made.
    for (const Case& c : {Case{3, 4, false, {{4, 0}}}, Case{25, 6, false, {{6, 0}}}, Case{26, 6, false, {{10, 0}}},
                          Case{3, 4, true, {}}}) {
        SCOPED_TRACE(c.stageProgress);
        hud_.user().stageProgress = c.stageProgress;
        PlayerPrefs::SetInt("TutorialPage", c.storedPage);
        hud_.flow->startBtnPressed = c.started;
        std::vector<std::pair<int32_t, int32_t>> asked;
        auto id = hud_.ui->tutorialPagesRequested.Subscribe(
            [&](int32_t most, int32_t shown) { asked.emplace_back(most, shown); });
        hud_.ui->ShowTutorialUI();
        // The handler refers to this round's local vector, so it has to be removed before the
        // vector goes out of scope. It would otherwise also answer in later rounds.
        hud_.ui->tutorialPagesRequested.Unsubscribe(id);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(UIManagerTest, StageSetupsNoticesReachTheHudWhileItExists) {
    hud_.flow->enemyCount = {0, 2, 0, 0, 0, 0, 0};
    // The test raises the stage's own event instead of calling the HUD, so it fails if the HUD is
    // not subscribed.
    hud_.stage->enemyCountChanged.Raise();
    EXPECT_EQ(hud_.ui->enemyType_count[1]->text, "2");

    hud_.stage->thisGamemode = GameMode::DailyCoin;
    // Emptying the list first makes the size below count just the icons added by this notice.
    hud_.ui->gameRuleInfo_ButtonList.clear();
    hud_.stage->ruleReady.Raise();
    EXPECT_EQ(hud_.ui->level_text->text, "EXPLORE");
    EXPECT_EQ(hud_.ui->gameRuleInfo_ButtonList.size(), 1u);

    // The enemy panel the registry names gets the spawned army.
    UIEnemyUnitDataManager& info = hud_.manager->AddComponent<UIEnemyUnitDataManager>();
    GameObject& row = GameObject::Create("EnemyRow");
    row.SetActive(false);
    // The row has no pictures or texts and the panel no details template. The number of rows is
    // what matters here, and one enemy type must give one child.
    row.AddComponent<UIEnemyUnitDataExpand>();
    info.unitData = &row;
    info.content = &GameObject::Create("EnemyRows");
    hud_.manager->GetComponent<GameManager>()->uIEnemyUnitDataManager = &info;
    hud_.stage->enemiesSpawned.Raise({{101, 3, 4}});
    EXPECT_EQ(info.content->transform().childCount(), 1u);

    // Without the HUD stage setup's notices reach nobody.
    Ref<Text> count = hud_.ui->enemyType_count[1];
    // Destruction takes effect with the following frame. The text was kept in a reference of its
    // own so that it can be read without going through the destroyed HUD.
    Destroy(*hud_.ui);
    Frames(1);
    hud_.flow->enemyCount = {0, 5, 0, 0, 0, 0, 0};
    hud_.stage->enemyCountChanged.Raise();
    hud_.stage->ruleReady.Raise();
    hud_.stage->enemiesSpawned.Raise({{201, 1, 1}});
    EXPECT_EQ(count->text, "2");
    // The enemy panel itself still exists and is still registered, so an unchanged row count shows
    // that the notice travelled through the HUD.
    EXPECT_EQ(info.content->transform().childCount(), 1u);
}

TEST_F(UIManagerTest, EnemyCountAndRuleIcons) {
    hud_.flow->enemyCount = {3, 0, 0, 1, 0, 0, 0};
    hud_.ui->ShowEnemyCount();
    EXPECT_EQ(hud_.ui->enemyType_count[0]->text, "3");
    // A type that is present gets a fully opaque icon, an absent one is faded to half.
    EXPECT_EQ(hud_.ui->enemyType_icon[0]->color.a, 1);
    EXPECT_EQ(hud_.ui->enemyType_icon[1]->color.a, 0.5f);

    hud_.stage->thisGamemode = GameMode::Main;
    hud_.stage->gamerule = "timer";
    hud_.user().stageProgress = 2;
    hud_.ui->gameRuleInfo_ButtonList.clear();
    hud_.ui->ShowGameRule();
    // The level shown is the progress plus 25: progress 2 reads as 27, and a fresh record at -24
    // would read as 1.
    EXPECT_EQ(hud_.ui->level_text->text, "LEVEL <size=135>27</size>");
    EXPECT_EQ(hud_.ui->level_text2->text, "LEVEL <size=135>27</size>");
    ASSERT_EQ(hud_.ui->gameRuleInfo_ButtonList.size(), 2u);
    // The timer rule brings two icons in this order, the time limit (1) and then elimination (3).
    EXPECT_EQ(hud_.ui->gameRuleInfo_ButtonList[0]->gameRuleName, 1);
    EXPECT_EQ(hud_.ui->gameRuleInfo_ButtonList[1]->gameRuleName, 3);
    EXPECT_EQ(&hud_.ui->gameRuleInfo_ButtonList[0]->transform().parent()->gameObject(), hud_.ui->gameRule_Line.get());
    // The line of icons is hidden at first and comes back between 0.15 s and 0.25 s after the
    // call.
    Seconds(0.15);
    EXPECT_FALSE(hud_.ui->gameRule_Line->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(hud_.ui->gameRule_Line->activeSelf());
}

} // namespace
} // namespace korvath

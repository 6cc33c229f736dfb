/*
 * Runs the battle HUD by polling state each frame, and sets the phase flags on BattleFlow through
 * two timed sequences. Update redraws the deployment panel, adds the live display once battleReady
 * is set, and looks for a result while the battle runs. The start button goes through the
 * deployment check into IEStartSequence, which raises startBtnPressed, battleReady, battleStart
 * and passiveBuffDelay in that order. EndCheck then raises end and hands over to IEEndSequence,
 * which pays the victory, picks panels and buttons, and saves. Flow, Rule and Stage look their
 * objects up on each call and can return null, so callers check the result.
 */
#include "battle/hud/UIManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/hud/CamController.h"
#include "battle/hud/GameManager.h"
#include "battle/hud/GameplayCamera.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/RewardButton.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "battle/hud/UIGameRuleButton.h"
#include "battle/hud/UITipManager.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/DailyEntries.h"
#include "battle/stage/DeploymentCheck.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/stage/StageRewards.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "data/items/ItemObtainer.h"
#include "data/save/DataEvents.h"
#include "data/save/DataInventory.h"
#include "data/save/DataUser.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataLootBox.h"
#include "data/tables/ServerDataStageData.h"
#include "data/tables/ServerDataUnitStat.h"
#include "data/time/LocalSpriteManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/TextCells.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/AudioPlayer.h"
#include "shell/SceneController.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UIManager);

namespace {

// Seconds IEStartSequence waits between battleReady and battleStart on a main stage. The live
// display already runs during this gap, but the battle clock does not.
constexpr float kMainStartDelay = 3.75f;
constexpr float kOtherStartDelay = 0.5f;
constexpr float kMessageSeconds = 1;
// Seconds between a decided result and the end panel. The flow's end flag is already up by then,
// so the battle clock stands still.
constexpr float kEndDelay = 2;
// Past this stage the help panel opens with every page.
constexpr int32_t kAllHelpPagesAfterStage = 25;
// A page index, not a page count: the help panel is asked to open at 0.
constexpr int32_t kLastHelpPage = 10;

// An unbound label is skipped, so callers can write to a widget the scene leaves out.
void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Acts only on a change of the object's own flag, which lets ShowPause and LiveDisplay call it
// every frame without switching the object again and again.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// An index past the end of the list leaves the current picture in place.
void SetSprite(const Ref<Image>& image, const std::vector<std::string>& sprites, size_t index) {
    if (image && index < sprites.size()) image->sprite = sprites[index];
}

// A button's own picture: the image on its object.
Image* ButtonImage(const Ref<Button>& button) {
    // Null for an unbound button, so callers test the pointer before they use it.
    return button ? button->gameObject().GetComponent<Image>() : nullptr;
}

// now / max for a bar, kept within [0, 1.1] so an overfull bar still shows.
float BarValue(int32_t now, int32_t max) {
    // A limit of zero or less can't be a divisor: one unit against a limit of 0 counts as over the
    // limit (1.1), and no units as an empty bar.
    if (max <= 0) return now > 0 ? 1.1f : 0.f;
    // 12 of 10 gives 1.2 and is cut to 1.1. That is still above 1, which is the test
    // DeploymentPanel uses to pick the over-limit sprite.
    return std::clamp(float(now) / float(max), 0.f, 1.1f);
}

// Without loaded user data this reads as progress 0.
int32_t StageProgress() { return UserDataProcessor::dataUser ? UserDataProcessor::dataUser->stageProgress : 0; }

} // namespace

void UIManager::Awake() {
    instance = this;
    // Stage setup runs on the first frame; its notices reach the HUD from then on.
    if (LevelEditor* stage = Stage()) {
        // The subscriptions are stored in a member so that they last as long as this component,
        // which the captured this depends on.
        stageNotices_.push_back(stage->ruleReady.SubscribeScoped([this] { ShowGameRule(); }));
        stageNotices_.push_back(stage->enemyCountChanged.SubscribeScoped([this] { ShowEnemyCount(); }));
        // This handler captures nothing and finds the data manager through GameManager when the
        // notice arrives, so the manager need not exist yet at Awake.
        stageNotices_.push_back(
            stage->enemiesSpawned.SubscribeScoped([](const std::vector<LevelEditor::enemyDetails>& list) {
                if (GameManager::instance && GameManager::instance->uIEnemyUnitDataManager)
                    GameManager::instance->uIEnemyUnitDataManager->InputEnemyDetails(list);
            }));
    }
}

// Prefers the shared instance and falls back to a component on this same object. The result is
// null when neither exists.
BattleFlow* UIManager::Flow() const {
    if (BattleFlow::instance) return BattleFlow::instance.get();
    return gameObject().GetComponent<BattleFlow>();
}

GameRule* UIManager::Rule() const {
    if (GameRule::instance) return GameRule::instance.get();
    return gameObject().GetComponent<GameRule>();
}

// Tries the level editor held by GameManager first, then the shared instance, then a component on
// this object.
LevelEditor* UIManager::Stage() const {
    if (GameManager::instance && GameManager::instance->levelEditor) return GameManager::instance->levelEditor.get();
    if (LevelEditor::instance) return LevelEditor::instance.get();
    return gameObject().GetComponent<LevelEditor>();
}

void UIManager::Start() {
    // Deployment runs at normal speed whatever was saved. The button may already read X2, but
    // IEStartSequence applies that speed only when the battle begins.
    Time::SetTimeScale(1);
    ShowSpeed(PlayerPrefs::GetFloat("BattleSpeed", 1));
    ShowAutoSkill(PlayerPrefs::GetInt("AutoSkill", 0));
    if (BattleFlow* flow = Flow()) {
        // Neutral multipliers. GetReward and the double reward read them at the end, so a bonus
        // for this battle has to be set after Start has run.
        flow->rewards_CoinBouns = 1;
        flow->rewards_EXPBouns = 1;
    }
}

void UIManager::ShowSpeed(float speed) {
    // Exactly 2 counts as fast; other values show as X1. BattleSpeed saves nothing but 1 or 2.
    const bool fast = speed == 2;
    SetText(speed_text, fast ? "X2" : "X1");
    if (Image* image = ButtonImage(speed_button); image && buttonBG.size() > 1) image->sprite = buttonBG[fast ? 1 : 0];
}

void UIManager::ShowPause(bool paused) {
    SetActive(pausePanel, paused);
    SetText(pause_text, paused ? "\u25B6" : "II");  // a play mark: pressing it resumes
}

void UIManager::ShowAutoSkill(int autoSkill) {
    const bool automatic = autoSkill == 1;
    SetText(autoSkill_text, automatic ? "AUTO" : "MANUAL");
    if (Image* image = ButtonImage(autoSkill_button); image && buttonBG.size() > 1)
        image->sprite = buttonBG[automatic ? 1 : 0];
}

void UIManager::Update() {
    // Escape is the keyboard's pause button.
    if (Input::GetKeyDown(KeyCode::Escape)) BattleStop();
    // Taken from the time scale each frame rather than from the button press, so whatever sets the
    // scale to 0 brings up the overlay.
    ShowPause(Time::timeScale() == 0);
    DeploymentPanel();
    const BattleFlow* flow = Flow();
    if (!flow) return;
    // Counts from battleStart rather than from the start button, so the opening delay is left out
    // of the shown battle time.
    if (flow->battleStart && !flow->end) battleSeconds_ += Time::deltaTime();
    // There is no end condition here: the counters keep updating through the end sequence as well.
    if (flow->battleReady) LiveDisplay();
    // EndCheck raises end itself, so this guard also keeps the end sequence from being started
    // twice.
    if (flow->battleStart && !flow->end) EndCheck();
}

// Redraws the cost, unit and power readouts from the stage's tallies every frame, so code that
// places units only has to change nowCost and nowUnitNum. Update calls it before looking for a
// flow, hence the null check on the flow below.
void UIManager::DeploymentPanel() {
    LevelEditor* stage = Stage();
    if (!stage) return;
    const BattleFlow* flow = Flow();
    // A negative cost is pulled back to 0 only while units can still be placed; after the start
    // the value is left alone.
    if (flow && !flow->startBtnPressed && stage->nowCost < 0) stage->nowCost = 0;

    SetText(cost_text, fmt::format("{}/{}", stage->nowCost, stage->maxCost));
    SetText(unit_text, fmt::format("{}/{}", stage->nowUnitNum, stage->maxUnitNum));
    SetText(cost_text2, fmt::format("Cost : {}/{}", stage->nowCost, stage->maxCost));
    // The army as it stands now; playerPower keeps the restored formation's power.
    SetText(power_text, "<size=18>POWER</size> " + TextFormat::Thousands(double(DeployedPower(place_floor))));

    const float costValue = BarValue(stage->nowCost, stage->maxCost);
    const float unitValue = BarValue(stage->nowUnitNum, stage->maxUnitNum);
    if (cost_slider) cost_slider->SetValue(costValue);
    if (unit_slider) unit_slider->SetValue(unitValue);
    // A bar exactly at its limit has the value 1 and keeps its normal sprite; the over-limit
    // sprite needs a value above 1.
    SetSprite(unit_bar, sliderBar_sprite, unitValue > 1 ? 2 : 1);
    SetSprite(cost_bar, sliderBar_sprite, costValue > 1 ? 2 : 0);

    // Either tally decides for the whole panel. Cost 10/10 with units 3/5 is at the limit, while
    // cost 10/10 with units 6/5 is over it, since over takes precedence.
    const bool over = stage->nowCost > stage->maxCost || stage->nowUnitNum > stage->maxUnitNum;
    const bool atLimit = !over && (stage->nowCost == stage->maxCost || stage->nowUnitNum == stage->maxUnitNum);
    // The defaults are a green icon and background on a dark translucent panel. At the limit only
    // the background changes, to yellow; over the limit the three turn red together.
    glm::vec4 icon{0, 1, 0.2f, 0.66f}, background{0.35f, 0.78f, 0.4f, 1}, panel{0, 0, 0, 0.384f};
    if (over) {
        icon = {1, 0, 0, 0.66f};
        background = {0.9f, 0.243f, 0.295f, 1};
        panel = {1, 0, 0, 0.384f};
    } else if (atLimit) {
        background = {0.83f, 0.764f, 0.384f, 1};
    }
    if (cost_icon) cost_icon->color = icon;
    if (cost_BG) cost_BG->color = background;
    if (costPanel)
        if (Image* image = costPanel->GetComponent<Image>()) image->color = panel;
}

float UIManager::DeployedPower(const std::vector<Ref<PlaceUnit_Floor>>& tiles) {
    const ServerDataUnitStat* table = ServerDataProcessor::serverDataUnitStat.get();
    if (!table) return 0;
    float power = 0;
    for (const Ref<PlaceUnit_Floor>& tile : tiles) {
        // Empty or unbound tiles add nothing. Power is counted per tile, so two tiles with the
        // same unit add its group power twice.
        if (!tile || !tile->unit) continue;
        // Group power does not grow with the level: the unit's first record holds it. Read every
        // frame, so a unit missing from the table adds nothing rather than a warning a frame.
        const int32_t id = PlaceUnitManager::UnitIdOf(*tile->unit);
        const auto& list = table->unitStatList;
        auto record = std::find_if(list.begin(), list.end(), [id](const auto& r) { return r.unitID == id; });
        if (record != list.end()) power += record->unitGroupPower;
    }
    return power;
}

// 59.2 seconds reads 1:00 rounded up and 0:59 rounded down. The 1e-4 margin absorbs float noise:
// 5.00001 rounded up still gives 0:05 instead of 0:06. Negative input is held at 0:00.
std::string UIManager::ClockText(float seconds, bool roundUp) {
    // Whole seconds; a count-down rounds up, so it reads 0:00 only once the time has run out.
    const double whole = std::max(0.0, roundUp ? std::ceil(double(seconds) - 1e-4) : std::floor(double(seconds) + 1e-4));
    const auto total = int64_t(whole);
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

// Limit and Left describe a count-down and round up. Elapsed counts upward and rounds down, so a
// second shows only after it has fully passed.
std::string UIManager::TimerText(TimerKind kind, float seconds) {
    switch (kind) {
    case TimerKind::Limit: return "<size=18>TIME LIMIT</size> " + ClockText(seconds, true);
    case TimerKind::Left: return "<size=18>TIME LEFT</size> " + ClockText(seconds, true);
    case TimerKind::Elapsed: return "<size=18>BATTLE TIME</size> " + ClockText(seconds, false);
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

// Copies the rule's current numbers into the widgets of the running mode. Nothing is drawn unless
// both the stage and the rule are found.
void UIManager::LiveDisplay() {
    LevelEditor* stage = Stage();
    GameRule* rule = Rule();
    if (!stage || !rule) return;
    switch (stage->thisGamemode) {
    case GameMode::Main:
        SetActive(copntainer_main, true);
        if (allySlider) {
            // The maximum goes in first so that the value is applied against the current range.
            allySlider->maxValue = float(rule->allyUnitMaxNumber);
            allySlider->SetValue(float(rule->allyUnitNumber));
        }
        if (enemySlider) {
            enemySlider->maxValue = float(rule->enemyUnitMaxNumber);
            enemySlider->SetValue(float(rule->enemyUnitNumber));
        }
        SetText(enemyCount_text, std::to_string(rule->enemyUnitNumber));
        SetText(allyCount_text, std::to_string(rule->allyUnitNumber));
        // On a main stage only the "timer" rule has a limit to count down. Under other rules the
        // label shows battleSeconds_, the HUD's own clock, instead of the rule's nowTime.
        SetText(timer_text, stage->gamerule == "timer" ? TimerText(TimerKind::Left, rule->nowTime)
                                                       : TimerText(TimerKind::Elapsed, battleSeconds_));
        break;
    case GameMode::DailyCoin:
    case GameMode::DailyEXP: {
        const bool coin = stage->thisGamemode == GameMode::DailyCoin;
        SetActive(copntainer_daily, true);
        if (daily_slider) {
            daily_slider->maxValue = float(rule->maxTime);
            // nowTime is the time left, so subtracting it makes the bar fill as time passes: with
            // maxTime 60 and nowTime 45 the bar stands at 15.
            daily_slider->SetValue(float(rule->maxTime) - rule->nowTime);
        }
        SetText(dailyGoal_name, coin ? "Resources Collected" : "Total Damage");
        // Shows the same tally that GetReward later turns into the payout, so the live figure and
        // the reward come from one source.
        if (BattleEndData* data = BattleEndData::instance.get())
            SetText(dailyGoal_value, std::to_string(coin ? data->dailyCoin_damage : data->dailyEXP_damage));
        SetText(timer_text, TimerText(TimerKind::Left, rule->nowTime));
        break;
    }
    case GameMode::Event:
    case GameMode::Random:
        break;
    }
}

void UIManager::EndCheck() {
    GameRule* rule = Rule();
    BattleFlow* flow = Flow();
    if (!rule || !flow || !(rule->vectory || rule->defeat)) return;
    // Raised before the routine begins. Update tests this flag every frame, so without it each
    // frame of the end delay would start another end sequence.
    flow->end = true;
    // Passives go off with the result. IEStartSequence tests end before switching them on, so its
    // last step can't undo this when a battle is decided very early.
    flow->passiveBuffDelay = false;
    StartRoutine(IEEndSequence());
}

// ---- Stage setup callbacks -------------------------------------------------

void UIManager::ShowGameRule() {
    LevelEditor* stage = Stage();
    if (!stage) return;
    std::string title;
    switch (stage->thisGamemode) {
    // Progress goes through ShownNumber instead of being printed raw; the tutorial steps noted in
    // VictoryPanel include negative progress values.
    case GameMode::Main: title = fmt::format("LEVEL <size=135>{}</size>", ServerDataStageData::ShownNumber(StageProgress())); break;
    case GameMode::DailyCoin: title = "EXPLORE"; break;
    case GameMode::DailyEXP: title = "TRAINING"; break;
    case GameMode::Event:
    case GameMode::Random: break;  // titled only by the demo tools
    }
    // A mode without a title leaves both labels as they are.
    if (!title.empty()) {
        SetText(level_text, title);
        SetText(level_text2, title);
    }
    // Before the battle the timer shows the limit a timed rule gives, else nothing.
    const bool timed = stage->gamerule == "timer" || stage->gamerule == "daily_coin" || stage->gamerule == "daily_exp";
    // An untimed rule clears the label. In main and daily modes LiveDisplay writes it again once
    // battleReady is set.
    SetText(timer_text, timed ? TimerText(TimerKind::Limit, float(stage->time)) : "");

    switch (stage->thisGamemode) {
    case GameMode::Main:
        // A timer stage gets two icons, and the second is the one an eliminate stage shows alone.
        // A main stage with another rule name gets none.
        if (stage->gamerule == "killTarget") AddRuleIcon(0);
        else if (stage->gamerule == "timer") {
            AddRuleIcon(1);
            AddRuleIcon(3);
        } else if (stage->gamerule == "eliminate") AddRuleIcon(3);
        break;
    case GameMode::DailyCoin: AddRuleIcon(5); break;
    case GameMode::DailyEXP: AddRuleIcon(stage->dailyEXP_TargetPF == 1 ? 7 : 6); break;
    case GameMode::Random:
        AddRuleIcon(4);
        AddRuleIcon(3);
        break;
    case GameMode::Event: break;
    }
    StartRoutine(IERefreshRuleRow());
}

// Each call adds one more clone to the row and nothing here removes earlier ones, so the row
// relies on the rule being announced once per stage setup.
void UIManager::AddRuleIcon(int icon) {
    if (!gameRule_icon || !gameRule_Line) {
        Log::Warning("UIManager: no rule icon template or row for icon ", icon);
        return;
    }
    GameObject& clone = Instantiate(*gameRule_icon, &gameRule_Line->transform());
    clone.name = fmt::format("GameRuleIcon_{}", icon);
    // The template is kept inactive, so the clone has to be switched on before it can show.
    clone.SetActive(true);
    // The click handler captures a Ref and tests it on each click rather than assuming that the
    // icon still exists.
    if (UIGameRuleButton* button = clone.GetComponent<UIGameRuleButton>()) {
        button->GameRuleIcon(icon);
        gameRuleInfo_ButtonList.emplace_back(button);
        // Clones carry fields, not handlers: the icon's button is bound here.
        if (Button* click = clone.GetComponent<Button>())
            click->onClick.Subscribe([ref = Ref<UIGameRuleButton>(button)] {
                if (ref) ref->IconInfromation_ButtonDown();
            });
    }
}

Routine UIManager::IERefreshRuleRow() {
    // Hiding and showing the row makes its layout take the new icons.
    co_await Seconds(0.1f);
    SetActive(gameRule_Line, false);
    // The pause between hiding and showing keeps the two from cancelling out within a single
    // frame.
    co_await Seconds(0.1f);
    SetActive(gameRule_Line, true);
}

void UIManager::ShowEnemyCount() {
    if (const BattleFlow* flow = Flow()) {
        const auto& enemyCount = flow->enemyCount;
        // Both loops stop at the shorter list, so the scene may bind fewer labels or icons than
        // there are counts.
        for (size_t j = 0; j < enemyType_count.size() && j < enemyCount.size(); ++j)
            SetText(enemyType_count[j], std::to_string(enemyCount[j]));
        // A type with no enemies is dimmed to half opacity rather than hidden, so the other icons
        // keep their places.
        for (size_t j = 0; j < enemyType_icon.size() && j < enemyCount.size(); ++j)
            if (enemyType_icon[j]) enemyType_icon[j]->color.a = enemyCount[j] < 1 ? 0.5f : 1.f;
    }
    // Sent from here because a main stage's tip is chosen from the enemy types that the counts
    // show as present.
    SendTipData();
}

void UIManager::SendTipData() {
    UITipManager* tips = GameManager::instance ? GameManager::instance->uITipManager.get() : nullptr;
    if (!tips) tips = gameObject().GetComponent<UITipManager>();
    LevelEditor* stage = Stage();
    if (!tips || !stage) return;
    switch (stage->thisGamemode) {
    case GameMode::Main: {
        // Holds the indices of the types with at least one enemy, and the tip is drawn from these.
        // Counts of 0, 5 and 1 give types 1 and 2 with equal chances, because the numbers
        // themselves carry no weight.
        std::vector<int> present;
        if (const BattleFlow* flow = Flow())
            for (size_t j = 0; j < flow->enemyCount.size(); ++j)
                if (flow->enemyCount[j] > 0) present.push_back(int(j));
        // With no enemies there is no type to pick, and indexing the empty list would be out of
        // bounds.
        if (!present.empty())
            tips->ReadTipData(UnitStat::unitType(present[size_t(Random::Range(0, int(present.size())))]));
        break;
    }
    case GameMode::DailyCoin: tips->ReadEventTipData("DailyCoin"); break;
    case GameMode::DailyEXP: tips->ReadEventTipData("DailyEXP"); break;
    case GameMode::Event:
    case GameMode::Random: break;
    }
}

// ---- Start ------------------------------------------------------------------

void UIManager::ShowMessage(const std::string& message) {
    // The text is replaced even while the box is open, so LastMessage matches the label. A message
    // sent 0.8 seconds into the box's one second is therefore visible for only the remaining 0.2.
    lastMessage_ = message;
    SetText(msg_text, message);
    if (messageShowing_) return;  // the running box keeps its time
    messageShowing_ = true;
    SetActive(msg_obj, true);
    StartRoutine(IEMessage());
}

Routine UIManager::IEMessage() {
    co_await Seconds(kMessageSeconds);
    SetActive(msg_obj, false);
    // Cleared once the box is hidden; from then on ShowMessage opens it again with a full second.
    messageShowing_ = false;
}

void UIManager::BattleStart() {
    // Tutorial: TutorialFlowManager advances its flow here.
    const BattleFlow* flow = Flow();
    // IEStartSequence raises startBtnPressed before its first wait, so further presses stop here.
    if (!flow || flow->startBtnPressed) return;
    LevelEditor* stage = Stage();
    if (!stage) return;
    using Verdict = DeploymentCheck::Verdict;
    // Only the Start verdict moves the battle forward. A refusal shows its message and leaves the
    // deployment open for changes.
    switch (DeploymentCheck::Check({DeploymentCheck::ArmyHasBan(*stage, place_floor), stage->nowCost, stage->maxCost,
                                    stage->nowUnitNum, stage->maxUnitNum})) {
    case Verdict::Start: StartRoutine(IEStartSequence()); break;
    case Verdict::ProhibitedUnit: ShowMessage("Prohibited Unit Exsist!"); break;
    case Verdict::OutOfCost: ShowMessage("Out of Cost!"); break;
    case Verdict::ExceedUnitLimit: ShowMessage("Exceed Unit Limit!"); break;
    case Verdict::NoUnit: ShowMessage("Please Assign Unit!"); break;
    }
}

Routine UIManager::IEStartSequence() {
    LevelEditor* stage = Stage();
    // Without a stage the sequence runs with the timing and camera handling of a main battle.
    const GameMode mode = stage ? stage->thisGamemode : GameMode::Main;
    const bool daily = mode == GameMode::DailyCoin || mode == GameMode::DailyEXP;
    // Analytics: report "CE_StartGame" with the stage progress (main, event, random).
    if (GameplayCamera* view = GameplayCamera::instance.get()) {
        view->CameraBattleStart(!daily);
        // Daily battles are put on gameplay camera 1, and the camera button is disabled along with
        // it.
        if (daily) {
            view->ChangeGameplayCamera(1);
            view->EnableGameplayCameraButton(false);
        }
    }
    if (CamController* zoom = CamController::instance.get()) zoom->zoomIn = false;
    SetActive(unitPlace, false);
    if (uiPanel) uiPanel->SetTrigger("BattleStart");
    if (cameraAnim) cameraAnim->SetTrigger("BattleStart");
    if (allySlider) allySlider->gameObject().SetActive(true);
    if (enemySlider) enemySlider->gameObject().SetActive(true);
    SetActive(costPanel, false);

    // Kept as a Ref because it is used again after the waits, when the flow may be gone; hence the
    // repeated tests further down.
    Ref<BattleFlow> flow = Flow();
    if (!flow) co_return;
    // Closes the deployment: BattleStart, DestroyAllUnit and ShowTutorialUI return early on this
    // flag. It is set before the event is raised, so listeners already see it.
    flow->startBtnPressed = true;
    flow->battleStartEvent.Raise();

    if (GameRule* rule = Rule()) {
        // The rule refreshes its units and their numbers before battleReady lets LiveDisplay read
        // the ally and enemy counts.
        rule->UpdateUnitList();
        rule->UnitNumber();
    }
    flow->battleReady = true;

    co_await Seconds(mode == GameMode::Main ? kMainStartDelay : kOtherStartDelay);
    // Fetched again after the wait instead of reusing the pointer from before it. The rule is
    // started ahead of battleStart, which lets Update begin to look for a result.
    if (GameRule* rule = Rule()) rule->BattleStart();
    if (flow) flow->battleStart = true;
    Time::SetTimeScale(PlayerPrefs::GetFloat("BattleSpeed", 1));

    co_await Seconds(0.5f);
    if (CamController* zoom = CamController::instance.get()) zoom->FollowMoveStart();
    if (daily && AudioPlayer::instance) AudioPlayer::instance->PlayBGM("event1");

    co_await Seconds(0.25f);
    // A battle decided within the first moments keeps passives off.
    if (flow && !flow->end) flow->passiveBuffDelay = true;
}

// ---- Buttons ----------------------------------------------------------------

void UIManager::DestroyAllUnit() {
    BattleFlow* flow = Flow();
    // Clearing belongs to the deployment phase; once the start button has been accepted the army
    // stays.
    if (!flow || flow->startBtnPressed) return;
    PlaceUnitManager* placement = PlaceUnitManager::instance.get();
    // A drag in progress blocks the reset, so the board is not emptied while a unit is being
    // moved.
    if (placement && (placement->isDraging || placement->isDragingUnit)) return;
    for (const Ref<PlaceUnit_Floor>& tile : place_floor)
        if (tile) tile->DestroyAllUnit();
    if (HeroSkillManager::instance) HeroSkillManager::instance->DeleteAllSkillCard();
    // The tallies are stored apart from the tiles, so they have to be zeroed together with them.
    // DeploymentPanel picks up nowCost and nowUnitNum on its next frame.
    flow->heroNum = 0;
    if (LevelEditor* stage = Stage()) {
        stage->nowCost = 0;
        stage->nowUnitNum = 0;
    }
    flow->playerPower = 0;
}

void UIManager::BattleStop() {
    // The time scale itself is the toggle's state. A running game goes to 0; a paused one resumes
    // at the saved speed in battle, or at 1 during deployment.
    if (Time::timeScale() != 0) Time::SetTimeScale(0);
    else Time::SetTimeScale(Flow() && Flow()->battleStart ? PlayerPrefs::GetFloat("BattleSpeed", 1) : 1);
}

void UIManager::BattleSpeed() {
    const float speed = PlayerPrefs::GetFloat("BattleSpeed", 0) == 1 ? 2 : 1;
    ShowSpeed(speed);
    // Before the battle a press changes only the caption and the saved value; IEStartSequence
    // reads that value when the fight begins.
    if (Flow() && Flow()->battleStart) Time::SetTimeScale(speed);
    PlayerPrefs::SetFloat("BattleSpeed", speed);
}

void UIManager::AutoSkillButton() {
    // A saved value other than 1 counts as manual, so the next press turns auto on.
    const int autoSkill = PlayerPrefs::GetInt("AutoSkill", 0) == 1 ? 0 : 1;
    ShowAutoSkill(autoSkill);
    PlayerPrefs::SetInt("AutoSkill", autoSkill);
}

void UIManager::ButtonMenu() { settingsRequested.Raise(); }

void UIManager::ShowTutorialUI() {
    if (const BattleFlow* flow = Flow(); !flow || flow->startBtnPressed) return;
    // At progress 25 the saved TutorialPage still sets the highest page; from 26 on it is page 10
    // whatever was saved.
    const int32_t highest =
        StageProgress() > kAllHelpPagesAfterStage ? kLastHelpPage : PlayerPrefs::GetInt("TutorialPage", 0);
    tutorialPagesRequested.Raise(highest, 0);
}

void UIManager::MiniMap() {
    if (miniMap_anim) miniMap_anim->SetTrigger("Press");
}

void UIManager::LoadScene(const std::string& name, bool reloadActive) {
    // The name is ignored on a reload, which is why RestartGame can pass an empty one.
    const std::string scene = reloadActive ? SceneManager::GetActiveScene().name() : name;
    SceneController::Load(scene);
}

void UIManager::RestartGame() { LoadScene({}, true); }

void UIManager::NextLevel() {
    LoadScene("GamePlay", false);
    // Tutorial: TutorialFlowManager advances its flow.
}

void UIManager::BackToMenu() {
    LoadScene("MainMenu", false);
    // Tutorial: TutorialFlowManager advances its flow.
}

void UIManager::ButtonADReward() {
    // The rewarded-ad service plays slot 0; a view watched to the end calls GameplayRewardDoubleADCallBack.
    rewardedAdRequested.Raise(kDoubleRewardAdSlot);
}

void UIManager::GameplayRewardDoubleADCallBack() {
    // Switched off before the payout, so the button can't be pressed for a second bonus on this
    // panel.
    if (doubleReward_button) doubleReward_button->interactable = false;
    const BattleFlow* flow = Flow();
    const int32_t coins = StageRewards::WithBonus(CoinReward(), flow ? flow->rewards_CoinBouns : 1.f);
    if (!ItemObtainer::instance) {
        Log::Warning("UIManager: no item obtainer for the double reward of ", coins);
        return;
    }
    ItemObtainer::instance->AddItem(DefinitionManager::Item{DefinitionManager::ItemType::Coin, 0, coins});
    ItemObtainer::instance->ShowItem();
}

// ---- Rewards ----------------------------------------------------------------

int32_t UIManager::CoinReward() const {
    const LevelEditor* stage = Stage();
    return StageRewards::CoinReward(StageProgress(), stage ? stage->bonus_coin : 0);
}

int32_t UIManager::ExpReward() const {
    const LevelEditor* stage = Stage();
    return StageRewards::ExpReward(StageProgress(), stage ? stage->bonus_EXP : 0);
}

void UIManager::ShowReward(int index, const std::string& text) {
    // A slot that is missing or unbound only loses its display; GetReward credits the amount
    // either way.
    if (index < 0 || size_t(index) >= rewards_button.size() || !rewards_button[size_t(index)]) return;
    RewardButton& entry = *rewards_button[size_t(index)];
    entry.gameObject().SetActive(true);
    SetText(entry.item_text, text);
}

// Works out the payout for the mode, records it in rewards_Coins and rewards_EXP, shows it and
// credits it. It has no guard of its own against a second call: VictoryPanel's rewardsPaid_
// provides that.
void UIManager::GetReward() {
    LevelEditor* stage = Stage();
    BattleEndData* data = BattleEndData::instance.get();
    if (!stage) return;
    const BattleFlow* flow = Flow();
    const float rewards_CoinBouns = flow ? flow->rewards_CoinBouns : 1.f;
    const float rewards_EXPBouns = flow ? flow->rewards_EXPBouns : 1.f;
    switch (stage->thisGamemode) {
    case GameMode::DailyEXP:
        // A daily mode fills just one of the two amounts. The other keeps its initial 0, so
        // crediting both at the end adds nothing extra.
        rewards_EXP = StageRewards::DailyExp(data ? data->dailyEXP_damage : 0, rewards_EXPBouns);
        ShowReward(kRewardExp, fmt::format("EXP+{}", rewards_EXP));
        break;
    case GameMode::DailyCoin:
        rewards_Coins = StageRewards::DailyCoins(data ? data->dailyCoin_damage : 0, rewards_CoinBouns);
        ShowReward(kRewardCoin, fmt::format("+{}", rewards_Coins));
        break;
    case GameMode::Main:
        rewards_Coins = StageRewards::WithBonus(CoinReward(), rewards_CoinBouns);
        rewards_EXP = StageRewards::WithBonus(ExpReward(), rewards_EXPBouns);
        // A main stage leaves out an entry worth nothing, whereas a daily mode shows its entry
        // even at 0.
        if (rewards_Coins > 0) ShowReward(kRewardCoin, fmt::format("+{}", rewards_Coins));
        if (rewards_EXP > 0) ShowReward(kRewardExp, fmt::format("EXP+{}", rewards_EXP));
        GetLootBoxReward();
        break;
    case GameMode::Event:
    case GameMode::Random: break;
    }
    if (UserDataProcessor::dataInventory) UserDataProcessor::dataInventory->AddCoin(rewards_Coins);
    if (UserDataProcessor::dataUser) UserDataProcessor::dataUser->AddUserExp(rewards_EXP);
}

void UIManager::GetLootBoxReward() {
    LevelEditor* stage = Stage();
    // A chest_id of -1 marks a stage without a loot box.
    if (!stage || stage->chest_id == -1) return;
    const int32_t box = stage->chest_id;
    const ServerDataLootBox* table = ServerDataProcessor::serverDataLootBox.get();
    // This only prepares the picture. The entry itself is switched on below, and only for a box
    // that goes into the inventory.
    if (size_t(kRewardLootBox) < rewards_button.size() && rewards_button[kRewardLootBox] && table) {
        RewardButton& entry = *rewards_button[kRewardLootBox];
        if (entry.item_button)
            entry.item_button->sprite = LocalSpriteManager::ReadLootBoxSprite(std::to_string(table->GetBoxSpriteID(box)));
    }
    // A waiting box is stored unopened and shown as a reward entry. One that does not wait skips
    // the entry, and its contents go straight to the item obtainer.
    if (StageRewards::LootBoxWaits(box, StageProgress())) {
        if (UserDataProcessor::dataInventory) UserDataProcessor::dataInventory->AddTGLootBox(box);
        if (size_t(kRewardLootBox) < rewards_button.size() && rewards_button[kRewardLootBox])
            rewards_button[kRewardLootBox]->gameObject().SetActive(true);
        return;
    }
    // A tutorial stage opens its box at once.
    if (!table) return;
    if (!ItemObtainer::instance) {
        Log::Warning("UIManager: no item obtainer for the items of loot box ", box);
        return;
    }
    ItemObtainer::instance->AddItem(table->GetAllFinalizeItem(box));
    ItemObtainer::instance->ShowItem();
}

// ---- End --------------------------------------------------------------------

void UIManager::DailyRestartPanel(bool training) {
    DataEvents* events = UserDataProcessor::dataEvents.get();
    DataInventory* inventory = UserDataProcessor::dataInventory.get();
    // The entry just played is spent first, so the counts read below are what remains for a
    // restart. Only VictoryPanel calls this method, so a defeat spends nothing here.
    if (events && inventory) DailyEntries::Spend(*events, *inventory, training);
    SetActive(dailyRestart_group, true);
    SetText(continue_text, "Restart");
    SetText(doubleReward_text, "Double Reward");
    SetSprite(ticket_image, ticket_sprite, training ? 1 : 0);
    // Enabled up front; only the case with neither entries nor passes turns it off again.
    if (continue_button) continue_button->interactable = true;

    const int32_t e = DailyEntries::EntriesLeft(events, training);
    const int32_t p = DailyEntries::PassesLeft(inventory, training);
    std::string count;
    // Two entries and no pass give a green 2/3; two entries and one pass give 2/3 (+1). With no
    // entries but one pass the 0 is red and the +1 green, and with neither it is a red 0/3 alone.
    if (e > 0 && p == 0) count = fmt::format("<color=#00ff00>{}</color>/3", e);
    else if (e > 0) count = fmt::format("{}/3 (+{})", e, p);
    else if (p > 0) count = fmt::format("<color=#ff0000>{}</color>/3 (<color=#00ff00>+{}</color>)", e, p);
    else {
        count = fmt::format("<color=#ff0000>{}</color>/3", e);
        if (continue_button) continue_button->interactable = false;
    }
    SetText(restartCount_text, count);
}

void UIManager::VictoryPanel() {
    LevelEditor* stage = Stage();
    const GameMode mode = stage ? stage->thisGamemode : GameMode::Main;
    if (mode == GameMode::DailyEXP || mode == GameMode::DailyCoin) {
        // Analytics: report a stage win with -102 (training) or -101 (explore).
        DailyRestartPanel(mode == GameMode::DailyEXP);
    }
    SetActive(endPanel, true);
    SetActive(victoryPanel, true);
    SetActive(defeatPanel, false);
    // Together with progressAdvanced_ this limits the payout and the stage advance to one each for
    // this HUD, even if the panel is shown again.
    if (!rewardsPaid_) {
        rewardsPaid_ = true;
        // Has to come before stageProgress goes up below: the coin, experience and loot box rules
        // read the progress at the moment of the call, so a later call would work with the next
        // stage's number.
        GetReward();
    }
    if (BattleEndData::instance) BattleEndData::instance->BattleEnd(true);
    // Tutorial: by stage progress 0, -24, -20, -8, -5 start Tutorial_Gameplay_T25/T1/T5/T17/T20_End.
    if (mode == GameMode::Main && !progressAdvanced_ && UserDataProcessor::dataUser) {
        // Besides guarding the increment, this flag tells ShowEndButtons to offer Continue instead
        // of Retry.
        progressAdvanced_ = true;
        // Analytics: report "CE_Stage_Progress" with the stage progress.
        DataUser& user = *UserDataProcessor::dataUser;
        user.stageProgress += 1;
        SetText(continue_text, "NEXT STAGE");
        // Past the last stage there is nothing to load, so Continue still shows but can't be
        // pressed.
        if (user.stageProgress > ServerDataStageData::kLastStage) {
            if (continue_button) continue_button->interactable = false;
            SetText(continue_text, "Coming soon");
        }
    }
}

void UIManager::DefeatPanel() {
    SetActive(endPanel, true);
    SetActive(defeatPanel, true);
    SetActive(victoryPanel, false);
    if (BattleEndData::instance) BattleEndData::instance->BattleEnd(false);

    const int count = int(proposal.size());
    // Random picks need strictly more texts than slots. With three slots holding 0, 1 and 2 and
    // only three texts, each pick would already be taken and the loop below would not end; a
    // fourth text leaves a free number at every step.
    if (count > int(proposalNum.size())) {
        for (size_t slot = 0; slot < proposalNum.size(); ++slot) {
            int32_t pick = 0;
            // The search covers the whole list, including slots not yet replaced. With four texts
            // and 0, 1, 2 stored, the first slot can only become 3, the second then 0 and the
            // third 1. The results stay distinct, and each slot gets a number other than its old
            // one.
            do pick = Random::Range(0, count);
            while (std::find(proposalNum.begin(), proposalNum.end(), pick) != proposalNum.end());
            proposalNum[slot] = pick;
        }
    } else if (count > 0) {
        // Too few texts for distinct advice: show them in order.
        for (size_t slot = 0; slot < proposalNum.size(); ++slot) proposalNum[slot] = int32_t(slot % size_t(count));
    }
    // With two texts the indices are 0, 1, 0, so one piece of advice repeats. With none the range
    // test fails and the labels keep their text.
    for (size_t i = 0; i < proposal_text.size() && i < proposalNum.size(); ++i) {
        const int32_t index = proposalNum[i];
        if (index >= 0 && index < count) SetText(proposal_text[i], proposal[size_t(index)]);
    }
}

void UIManager::ShowEndButtons() {
    const LevelEditor* stage = Stage();
    const GameMode mode = stage ? stage->thisGamemode : GameMode::Main;
    const bool daily = mode == GameMode::DailyCoin || mode == GameMode::DailyEXP;
    // Without a rule the battle counts as not won, which also withholds the double reward.
    const GameRule* rule = Rule();
    const bool won = rule && rule->vectory;
    // Continue loads "GamePlay" in the mode it holds and Retry reloads this scene: after a main
    // victory the progress has advanced, so both open the next stage, else both replay this
    // one. Only one of them shows, captioned with where it goes.
    const bool next = daily || progressAdvanced_;
    if (continue_button) SetActive(Ref<GameObject>(&continue_button->gameObject()), next);
    if (retry_button) SetActive(Ref<GameObject>(&retry_button->gameObject()), !next);
    SetText(retry_text, "PLAY AGAIN");
    // The double reward pays the stage's coins once more: offered after a paid victory, and only
    // when a rewarded-ad service is there to play the advertisement.
    const bool paid = won && (mode == GameMode::Main || daily);
    if (doubleReward_button)
        SetActive(Ref<GameObject>(&doubleReward_button->gameObject()), paid && rewardedAdRequested.subscriberCount() > 0);
}

Routine UIManager::IEEndSequence() {
    co_await Seconds(kEndDelay);
    GameRule* rule = Rule();
    // The end panel carries the stage title; the top bar's would show through it a second time.
    if (level_text) SetActive(Ref<GameObject>(&level_text->gameObject()), false);
    // Both flags in one frame: the victory pays and advances, then the defeat panel replaces it.
    if (rule && rule->vectory) VictoryPanel();
    if (rule && rule->defeat) DefeatPanel();
    // Has to follow the panels, because it reads the progressAdvanced_ flag that VictoryPanel
    // sets.
    ShowEndButtons();
    if (BattleEndData::instance) BattleEndData::instance->FinalProgress();
    // Comes after the payout and the stage advance, so one save covers both.
    UserDataProcessor::SaveUserData();
    // Raised last, so whoever sees it finds the panels up and the save call already made.
    if (BattleFlow* flow = Flow()) flow->endSequenceDone = true;
}

} // namespace korvath

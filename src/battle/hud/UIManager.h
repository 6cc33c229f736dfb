#pragma once
// UIManager: the battle HUD and the conductor of a battle's phases, which it
// writes on BattleFlow: the deployment panel and start checks, the start
// sequence, the live battle display, and the end sequence that pays the
// rewards and saves.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class Animator;
class BattleFlow;
class Button;
class GameRule;
class Image;
class LevelEditor;
class PlaceUnit_Floor;
class RewardButton;
class Slider;
class Text;
class UIGameRuleButton;

class UIManager : public Behaviour {
public:
    static inline thread_local Ref<UIManager> instance;

    // Reward row entries.
    static constexpr int kRewardCoin = 0;
    static constexpr int kRewardLootBox = 1;
    static constexpr int kRewardExp = 3;
    static constexpr int kProposalSlots = 3;

    // The battle's phases and tallies are on BattleFlow; these are the HUD's own.
    bool camZoomOut = true;        // the deployment camera is in its overview
    bool fastmodeON = false;       // the debug batch mode

    int32_t rewards_Coins = 0;  // what the end sequence paid
    int32_t rewards_EXP = 0;
    std::string randomModeDif;
    Event<> settingsRequested;
    // The double reward asks the rewarded-ad service to play this slot.
    static constexpr int32_t kDoubleRewardAdSlot = 0;
    Event<int32_t> rewardedAdRequested;
    Event<int32_t, int32_t> tutorialPagesRequested;  // the help panel's highest page and the page to show

    std::vector<std::string> proposal;  // defeat advice texts
    std::vector<int32_t> proposalNum{0, 1, 2};

    std::vector<Ref<UIGameRuleButton>> gameRuleInfo_ButtonList;
    std::vector<Ref<PlaceUnit_Floor>> place_floor;  // in tap order

    // Widgets.
    Ref<GameObject> unitPlace;  // the placement layer
    Ref<GameObject> msg_obj;    // the message box
    Ref<Text> msg_text;
    Ref<Text> level_text;
    Ref<Text> level_text2;
    Ref<GameObject> gameRule_Line;  // the rule icon row
    Ref<GameObject> gameRule_icon;  // the rule icon template (inactive)

    Ref<GameObject> costPanel;
    Ref<Image> cost_BG;
    Ref<Image> cost_icon;
    Ref<Text> cost_text;
    Ref<Text> unit_text;
    Ref<Text> cost_text2;  // "Cost : n/m" on the cost panel
    Ref<Slider> cost_slider;
    Ref<Slider> unit_slider;
    Ref<Image> cost_bar;
    Ref<Image> unit_bar;
    std::vector<std::string> sliderBar_sprite;  // 0 cost bar, 1 unit bar, 2 over the limit
    Ref<Text> power_text;

    std::vector<Ref<Image>> enemyType_icon;   // by unit type
    std::vector<Ref<Text>> enemyType_count;   // by unit type
    Ref<Animator> miniMap_anim;

    Ref<GameObject> gameRuleInfoPanel;
    Ref<Text> gameRuleInfoName;
    Ref<Text> gameRuleInfoText;

    Ref<GameObject> endPanel;
    Ref<GameObject> victoryPanel;
    Ref<GameObject> defeatPanel;
    std::vector<Ref<Text>> proposal_text;  // three advice labels
    Ref<Button> continue_button;
    Ref<Text> continue_text;
    Ref<Button> retry_button;  // RestartGame
    Ref<Text> retry_text;
    Ref<Button> doubleReward_button;
    Ref<Text> doubleReward_text;
    Ref<GameObject> dailyRestart_group;
    Ref<Image> ticket_image;
    std::vector<std::string> ticket_sprite;  // 0 explore, 1 training
    Ref<Text> restartCount_text;
    std::vector<Ref<RewardButton>> rewards_button;  // 0 coins, 1 loot box, 3 experience

    Ref<GameObject> copntainer_main;
    Ref<Slider> allySlider;
    Ref<Slider> enemySlider;
    Ref<Text> allyCount_text;
    Ref<Text> enemyCount_text;
    Ref<Text> timer_text;
    Ref<GameObject> copntainer_daily;
    Ref<Slider> daily_slider;
    Ref<Text> dailyGoal_name;
    Ref<Text> dailyGoal_value;

    Ref<Text> pause_text;        // the pause button's caption: "II", or the resume mark while paused
    Ref<GameObject> pausePanel;  // the overlay shown while paused
    Ref<Button> speed_button;
    Ref<Text> speed_text;
    Ref<Button> autoSkill_button;
    Ref<Text> autoSkill_text;
    std::vector<std::string> buttonBG;  // 0 normal, 1 on
    Ref<Animator> uiPanel;
    Ref<Animator> cameraAnim;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Stage setup's notices (LevelEditor's events, subscribed on Awake).
    void ShowGameRule();
    void ShowEnemyCount();
    void SendTipData();

    // Buttons.
    void BattleStart();
    void DestroyAllUnit();
    void BattleStop();
    void BattleSpeed();
    void AutoSkillButton();
    // Asks for the settings panel in its in-battle form, which pauses through BattleStop.
    void ButtonMenu();
    // Before the start only: asks for the help panel at page 0.
    void ShowTutorialUI();
    void MiniMap();
    void RestartGame();
    void NextLevel();
    void BackToMenu();
    void ButtonADReward();
    // The rewarded advertisement of slot 0 was watched to the end.
    void GameplayRewardDoubleADCallBack();

    // The main-stage rewards at the player's current stage progress (StageRewards).
    int32_t CoinReward() const;
    int32_t ExpReward() const;

    // Writes the message box; shows it for one second unless it already shows.
    void ShowMessage(const std::string& message);
    const std::string& LastMessage() const { return lastMessage_; }

    // The summed group power (unit table) of the squads standing on the tiles now.
    static float DeployedPower(const std::vector<Ref<PlaceUnit_Floor>>& tiles);

    // "m:ss" in whole seconds, rounded up or down; never below 0:00.
    static std::string ClockText(float seconds, bool roundUp);
    // The timer label: the limit before a timed battle, the time left in it, or
    // the time the battle has run under a rule without a limit.
    enum class TimerKind { Limit, Left, Elapsed };
    static std::string TimerText(TimerKind kind, float seconds);

    static void Describe(auto& f) {
        f("camZoomOut", &UIManager::camZoomOut);
        f("proposal", &UIManager::proposal);
        f("proposalNum", &UIManager::proposalNum);
        f("place_floor", &UIManager::place_floor);
        f("unitPlace", &UIManager::unitPlace);
        f("msg_obj", &UIManager::msg_obj);
        f("msg_text", &UIManager::msg_text);
        f("level_text", &UIManager::level_text);
        f("level_text2", &UIManager::level_text2);
        f("gameRule_Line", &UIManager::gameRule_Line);
        f("gameRule_icon", &UIManager::gameRule_icon);
        f("costPanel", &UIManager::costPanel);
        f("cost_BG", &UIManager::cost_BG);
        f("cost_icon", &UIManager::cost_icon);
        f("cost_text", &UIManager::cost_text);
        f("unit_text", &UIManager::unit_text);
        f("cost_text2", &UIManager::cost_text2);
        f("cost_slider", &UIManager::cost_slider);
        f("unit_slider", &UIManager::unit_slider);
        f("cost_bar", &UIManager::cost_bar);
        f("unit_bar", &UIManager::unit_bar);
        f("sliderBar_sprite", &UIManager::sliderBar_sprite);
        f("power_text", &UIManager::power_text);
        f("enemyType_icon", &UIManager::enemyType_icon);
        f("enemyType_count", &UIManager::enemyType_count);
        f("miniMap_anim", &UIManager::miniMap_anim);
        f("gameRuleInfoPanel", &UIManager::gameRuleInfoPanel);
        f("gameRuleInfoName", &UIManager::gameRuleInfoName);
        f("gameRuleInfoText", &UIManager::gameRuleInfoText);
        f("endPanel", &UIManager::endPanel);
        f("victoryPanel", &UIManager::victoryPanel);
        f("defeatPanel", &UIManager::defeatPanel);
        f("proposal_text", &UIManager::proposal_text);
        f("continue_button", &UIManager::continue_button);
        f("continue_text", &UIManager::continue_text);
        f("retry_button", &UIManager::retry_button);
        f("retry_text", &UIManager::retry_text);
        f("doubleReward_button", &UIManager::doubleReward_button);
        f("doubleReward_text", &UIManager::doubleReward_text);
        f("dailyRestart_group", &UIManager::dailyRestart_group);
        f("ticket_image", &UIManager::ticket_image);
        f("ticket_sprite", &UIManager::ticket_sprite);
        f("restartCount_text", &UIManager::restartCount_text);
        f("rewards_button", &UIManager::rewards_button);
        f("copntainer_main", &UIManager::copntainer_main);
        f("allySlider", &UIManager::allySlider);
        f("enemySlider", &UIManager::enemySlider);
        f("allyCount_text", &UIManager::allyCount_text);
        f("enemyCount_text", &UIManager::enemyCount_text);
        f("timer_text", &UIManager::timer_text);
        f("copntainer_daily", &UIManager::copntainer_daily);
        f("daily_slider", &UIManager::daily_slider);
        f("dailyGoal_name", &UIManager::dailyGoal_name);
        f("dailyGoal_value", &UIManager::dailyGoal_value);
        f("pause_text", &UIManager::pause_text);
        f("pausePanel", &UIManager::pausePanel);
        f("speed_button", &UIManager::speed_button);
        f("speed_text", &UIManager::speed_text);
        f("autoSkill_button", &UIManager::autoSkill_button);
        f("autoSkill_text", &UIManager::autoSkill_text);
        f("buttonBG", &UIManager::buttonBG);
        f("uiPanel", &UIManager::uiPanel);
        f("cameraAnim", &UIManager::cameraAnim);
    }

private:
    std::vector<Subscription> stageNotices_;
    std::string lastMessage_;
    bool messageShowing_ = false;
    bool rewardsPaid_ = false;
    bool progressAdvanced_ = false;
    float battleSeconds_ = 0;  // game time since the battle started, until its end

    void DeploymentPanel();
    void LiveDisplay();
    void EndCheck();
    Routine IEStartSequence();
    Routine IEEndSequence();
    Routine IEMessage();
    Routine IERefreshRuleRow();
    void VictoryPanel();
    void DefeatPanel();
    // Which end buttons show, and their captions.
    void ShowEndButtons();
    void DailyRestartPanel(bool training);
    void GetReward();
    void GetLootBoxReward();
    void ShowReward(int index, const std::string& text);
    void AddRuleIcon(int icon);
    void LoadScene(const std::string& name, bool reloadActive);
    void ShowSpeed(float speed);
    void ShowAutoSkill(int autoSkill);
    void ShowPause(bool paused);
    BattleFlow* Flow() const;
    GameRule* Rule() const;
    LevelEditor* Stage() const;
};

} // namespace korvath

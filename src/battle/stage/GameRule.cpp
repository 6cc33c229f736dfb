/*
 * Judges a running battle by the stage's rule and announces how it ends. UpdateUnitList gathers
 * both sides, UnitNumber counts them and picks the targets, and BattleStart wakes the units and
 * opens the judging; they belong in that order because Update decides from those counts.
 * UnitGroupDead then keeps lists and counts in step as units die. Once Victory or Defeat has set
 * its flag, BattleEnded passes the result to the units and the sound, and Update stops judging.
 */
#include "battle/stage/GameRule.h"

#include <algorithm>

#include "battle/stage/BattleEndData.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/LevelEditor.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "platform/core/Time.h"
#include "platform/nav/NavWorld.h"
#include "shell/AudioPlayer.h"
#include "shell/MapAudioPlayer.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(GameRule);

namespace {

constexpr float kAvoidancePredictionTime = 0.5f;
constexpr int kPathfindingIterationsPerFrame = 5000;

// A lasting object, so that the rule references in EvaluateRule and UnitNumber have something to
// bind to when there is no stage.
const std::string kNoRule;

bool IsDailyRule(const std::string& rule) { return rule == "daily_coin" || rule == "daily_exp"; }

} // namespace

void GameRule::Awake() {
    instance = this;
    NavWorld& nav = NavWorld::Current();
    nav.SetAvoidancePredictionTime(kAvoidancePredictionTime);
    nav.SetPathfindingIterationsPerFrame(kPathfindingIterationsPerFrame);
}

void GameRule::Start() {
    // A stage on the same object wins over the global one; the battle flow below is looked up the
    // same way.
    levelEditor = GetComponent<LevelEditor>();
    if (!levelEditor) levelEditor = LevelEditor::instance;
    battleFlow = GetComponent<BattleFlow>();
    if (!battleFlow) battleFlow = BattleFlow::instance;
    if (!levelEditor) return;

    // Stage setup has already run: the rule and its time limit are known.
    const std::string& rule = levelEditor->gamerule;
    if (rule == "timer" || IsDailyRule(rule)) {
        maxTime = levelEditor->time;
        // The countdown runs in fractions of a second, while maxTime keeps the full limit.
        nowTime = float(levelEditor->time);
    }
    if (IsDailyRule(rule)) dailyMode = true;
}

void GameRule::Update() {
    // Both battleStarted here and the flow's own battleStart must be set, so the clock stands
    // still until then.
    if (!battleStarted || !battleFlow || !battleFlow->battleStart || vectory || defeat) return;
    EvaluateRule();
}

void GameRule::EvaluateRule() {
    const std::string& rule = levelEditor ? levelEditor->gamerule : kNoRule;
    if (rule == "eliminate") {
        if (enemyUnitNumber == 0) Victory();
        if (allyUnitNumber == 0) Defeat();
    } else if (rule == "killTarget") {
        RemoveDeadTargets();
        // An empty list means every target is dead, so UnitNumber must have filled it before the
        // battle is judged.
        if (targetGroupList.empty()) Victory();
        if (allyUnitNumber == 0) Defeat();
    } else if (rule == "timer") {
        // Time ran out in an earlier frame: lost, whatever happens in this one.
        if (nowTime < 0) {
            Defeat();
        } else {
            // With 0.01 left and a frame of 0.02 the clock falls to -0.01, yet killing the last
            // enemy in this frame still wins; the loss comes in the next one.
            nowTime -= Time::deltaTime();
            if (enemyUnitNumber == 0) Victory();
            if (allyUnitNumber == 0) Defeat();
        }
    } else if (IsDailyRule(rule)) {
        // The daily levels end only by time, always with victory.
        if (nowTime < 0) Victory();
        else nowTime -= Time::deltaTime();
    }
    if (tutorial) {
        if (enemyUnitNumber == 0) Victory();
        if (allyUnitNumber == 0) Defeat();
    }
}

void GameRule::RemoveDeadTargets() {
    // An entry that slides into a removed slot is skipped until the next frame.
    for (size_t i = 0; i < targetGroupList.size(); ++i) {
        const Ref<UnitStat>& target = targetGroupList[i];
        // A target whose object is gone counts as dead. With two dead targets at 0 and 1, the
        // first is erased, the second moves to 0 while i goes on to 1, and victory waits one more
        // frame.
        if (!target || target->dead) targetGroupList.erase(targetGroupList.begin() + std::ptrdiff_t(i));
    }
}

void GameRule::Victory() {
    // Set before the units are told, so anything they call in response already sees the outcome.
    vectory = true;
    BattleEnded(true);
}

void GameRule::Defeat() {
    defeat = true;
    BattleEnded(false);
}

// Looks among the allies first, then the enemies. A unit without a navigator matches neither list,
// and only the counts are refreshed.
void GameRule::UnitGroupDead(UnitStat& unitStat) {
    UnitNavigator* navigator = unitStat.GetComponent<UnitNavigator>();
    auto holds = [&](const std::vector<Ref<UnitNavigator>>& list) {
        return std::find_if(list.begin(), list.end(), [&](const Ref<UnitNavigator>& r) {
            return navigator && r.get() == navigator;
        });
    };
    if (auto it = holds(allyList); it != allyList.end()) {
        allyList.erase(it);
    } else if (auto enemy = holds(enemyList); enemy != enemyList.end()) {
        // The end data hears of enemy deaths only, and only while the unit is still listed, so a
        // second report of the same unit is not passed on.
        if (auto* endData = BattleEndData::instance.get()) endData->EnemyDead(unitStat);
        enemyList.erase(enemy);
    }
    // Counted afresh from the lists instead of lowered by one, so a repeated report cannot take a
    // unit off twice.
    allyUnitNumber = int32_t(allyList.size());
    enemyUnitNumber = int32_t(enemyList.size());
}

void GameRule::FillFromFolder(std::vector<Ref<UnitNavigator>>& list, GameObject* folder) {
    // Cleared before the folder check, so a missing folder gives an empty list and not the
    // previous units.
    list.clear();
    if (!folder) return;
    for (UnitNavigator* navigator : folder->GetComponentsInChildren<UnitNavigator>()) list.emplace_back(navigator);
}

// The stage falls back to the global one, but dailyMode is set in Start. On a daily level Start
// must come first, or the targets already registered would be cleared.
void GameRule::UpdateUnitList() {
    LevelEditor* stage = levelEditor ? levelEditor.get() : LevelEditor::instance.get();
    FillFromFolder(allyList, stage ? stage->allyFolder.get() : nullptr);
    // The daily levels register their targets into the enemy list themselves.
    if (!dailyMode) FillFromFolder(enemyList, stage ? stage->enemyFolder.get() : nullptr);
}

void GameRule::UnitNumber() {
    LevelEditor* stage = levelEditor ? levelEditor.get() : LevelEditor::instance.get();
    const std::string& rule = stage ? stage->gamerule : kNoRule;
    if (rule == "daily_coin") {
        // The coin level is not decided by unit counts, so the ally numbers are left untouched
        // here.
        enemyUnitNumber = 0;
        return;
    }
    // The maximum keeps the starting strength; UnitGroupDead lowers only the current number.
    allyUnitMaxNumber = allyUnitNumber = int32_t(allyList.size());
    enemyUnitMaxNumber = enemyUnitNumber = int32_t(enemyList.size());
    if (rule != "killTarget") return;

    targetType = stage->target;
    for (const Ref<UnitNavigator>& navigator : enemyList) {
        if (!navigator) continue;
        UnitStat* stat = navigator->GetComponent<UnitStat>();
        if (stat && Name(stat->myType) == targetType) targetGroupList.emplace_back(stat);
    }
}

void GameRule::BattleStart() {
    // Walks copies for the same reason as BattleEnded: a unit's reaction may change the lists.
    const std::vector<Ref<UnitNavigator>> allies = allyList;
    const std::vector<Ref<UnitNavigator>> enemies = enemyList;
    for (const Ref<UnitNavigator>& navigator : allies)
        if (navigator) navigator->BattleStart();
    for (const Ref<UnitNavigator>& navigator : enemies)
        if (navigator) navigator->BattleStart();
    if (auto* endData = BattleEndData::instance.get()) endData->AllyUse(allyList);
    // Raised after the units have started, so FieldObstacles, which tests this flag, cannot kill
    // one halfway through the loops.
    battleStarted = true;
    if (auto* audio = AudioPlayer::instance.get()) {
        audio->PlayGamePlaySound("horn");
        audio->PlayGamePlaySound("crowd");
    }
}

void GameRule::BattleEnded(bool isPlayerVictory) {
    // Lowered first, so that deadly ground no longer hurts units while they react to the end.
    battleStarted = false;
    // Copies: a unit's reaction must not shorten the list being walked.
    const std::vector<Ref<UnitNavigator>> allies = allyList;
    const std::vector<Ref<UnitNavigator>> enemies = enemyList;
    for (const Ref<UnitNavigator>& navigator : allies)
        if (navigator) navigator->BattleEnded(isPlayerVictory);
    // Each side is told its own result, so the enemies get the opposite of the player's.
    for (const Ref<UnitNavigator>& navigator : enemies)
        if (navigator) navigator->BattleEnded(!isPlayerVictory);

    auto* audio = AudioPlayer::instance.get();
    if (audio) audio->StopBGM();
    // Comes before the return below, so the map's sound stops even without an audio player.
    if (auto* map = MapAudioPlayer::instance.get()) map->StopAudio();
    if (!audio) return;
    if (isPlayerVictory) {
        audio->PlaySFX("battlewin");
        audio->PlaySFX("battlewin2");
    } else {
        audio->PlaySFX("battlelose");
    }
}

} // namespace korvath

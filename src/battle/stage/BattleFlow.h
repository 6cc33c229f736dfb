#pragma once
// BattleFlow: where one battle stands (deployment, start, passives on, end)
// and the tallies the battle keeps for its display and its rewards. The HUD's
// UIManager conducts the phases and writes them here; units, skills, the rule
// and stage setup read them without knowing the HUD.

#include <array>
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class BattleFlow : public Behaviour {
public:
    static inline thread_local Ref<BattleFlow> instance;

    // Phases.
    bool startBtnPressed = false;  // checks passed, the start sequence began; placement stops
    bool battleReady = false;      // the rule is armed; the live display runs
    bool battleStart = false;      // the battle runs
    bool passiveBuffDelay = false; // lets passives act
    bool end = false;              // the end sequence has begun
    bool endSequenceDone = false;  // the end panel is up, rewards paid, data saved
    Event<> battleStartEvent;      // the start sequence began: passives learn their level

    // Tallies.
    int32_t heroNum = 0;      // heroes on the deployment tiles
    float playerPower = 0;    // the deployed army's group power
    std::array<int32_t, 7> enemyCount{};  // enemies per unit type, Swordsman..Siege
    float rewards_CoinBouns = 1;  // reward multipliers the end-game passives raise
    float rewards_EXPBouns = 1;

    void Awake() override;

    static void Describe(auto&) {}
};

} // namespace korvath

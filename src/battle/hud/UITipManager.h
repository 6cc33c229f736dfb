/*
 * Keeps pools of tip sentences, one common and the others tied to a unit type or a level mode,
 * next to the two labels that display them. The wording sits in default member initialisers, so a
 * new component starts with usable tips before anything else fills it. Describe exposes the pools
 * and the labels under string keys, so a visitor can reach them by name.
 */
#pragma once
// UITipManager: the tip texts shown during deployment, chosen by the type of
// the unit the player looks at or by the daily level being played.

#include <string>
#include <vector>

#include "battle/units/UnitStat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace korvath {

class UITipManager : public Behaviour {
public:
    // Each instance owns its own vectors, so changing a list on one component leaves the defaults
    // of the others untouched.
    std::vector<std::string> common_text{
        "Tap an enemy type in the INFO panel to see its name and strength.",
        "Units placed in the front row meet the enemy first.",
    };
    std::vector<std::string> swordsman_text{
        "Swordsmen hold the line well against spearmen.",
        "Put swordsmen in front to shield your archers.",
    };
    std::vector<std::string> spearman_text{
        "Spearmen stop charging riders in their tracks.",
        "Keep spearmen close to the front to meet cavalry.",
    };
    std::vector<std::string> rider_text{
        "Riders charge hard: give them room to gather speed.",
        "Send riders around the flanks to reach the archers.",
    };
    std::vector<std::string> archer_text{
        "Archers strike from afar; keep them behind your melee.",
        "Archers fall quickly once the enemy reaches them.",
    };
    std::vector<std::string> shield_text{
        "Shield bearers soak up arrows for the units behind them.",
        "A wall of shields buys time for your heroes to cast.",
    };
    std::vector<std::string> hero_text{
        "Drag a hero's skill card onto the field to cast its spell.",
        "Every hero brings one skill card into the battle.",
    };
    // The pools from here on belong to level modes, not unit types. The mode strings start with a
    // capital ("DailyCoin"), while the field and its key do not (dailyCoin_text), so the two
    // spellings are not interchangeable.
    std::vector<std::string> dailyCoin_text{
        "Gather as many resources as you can before time runs out.",
        "Every gathered resource is exchanged into gold.",
    };
    std::vector<std::string> dailyEXP_text{
        "All damage you deal turns into experience.",
        "Bring the unit type the training favours for extra damage.",
    };
    std::vector<std::string> event_text{
        "Event battles change the usual rules: read them before you start.",
        "Event rewards are only here for a short time.",
    };
    Ref<Text> tips_text;
    Ref<Text> tips_text2;

    // A random tip of the unit type and a random common tip.
    void ReadTipData(UnitStat::unitType myType);
    // The tips of a daily or event level ("DailyCoin", "DailyEXP", "Event").
    void ReadEventTipData(const std::string& mode);

    // Passes pointers to members, not values, so no instance is needed and the visitor decides
    // what to do with each field. A new field stays invisible to visitors until it gets a line
    // here, and renaming a member does not change its key.
    static void Describe(auto& f) {
        f("common_text", &UITipManager::common_text);
        f("swordsman_text", &UITipManager::swordsman_text);
        f("spearman_text", &UITipManager::spearman_text);
        f("rider_text", &UITipManager::rider_text);
        f("archer_text", &UITipManager::archer_text);
        f("shield_text", &UITipManager::shield_text);
        f("hero_text", &UITipManager::hero_text);
        f("dailyCoin_text", &UITipManager::dailyCoin_text);
        f("dailyEXP_text", &UITipManager::dailyEXP_text);
        f("event_text", &UITipManager::event_text);
        f("tips_text", &UITipManager::tips_text);
        f("tips_text2", &UITipManager::tips_text2);
    }

private:
    // Static, so it has no access to the labels above: the caller picks which one receives the
    // text.
    static void Show(const Ref<Text>& label, const std::string& text);
};

} // namespace korvath

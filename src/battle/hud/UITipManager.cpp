/*
 * Picks tip strings and writes them into two labels, either by unit type or by level mode. Both
 * readers first resolve a pointer to a string, where null means there is nothing to show, and then
 * write only what they found, so a label without a new tip keeps its previous text.
 */
#include "battle/hud/UITipManager.h"

#include "platform/random/Random.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UITipManager);

namespace {

// A uniformly drawn entry, or nullptr for an empty list.
const std::string* Pick(const std::vector<std::string>& texts) {
    // An empty list has no valid index, so the draw is skipped and the caller gets null.
    if (texts.empty()) return nullptr;
    return &texts[size_t(Random::Range(0, int32_t(texts.size())))];
}

const std::string* At(const std::vector<std::string>& texts, size_t i) {
    return i < texts.size() ? &texts[i] : nullptr;
}

} // namespace

void UITipManager::Show(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void UITipManager::ReadTipData(UnitStat::unitType myType) {
    const std::vector<std::string>* typed = nullptr;
    switch (myType) {
    case UnitStat::unitType::Swordsman: typed = &swordsman_text; break;
    case UnitStat::unitType::Spearman: typed = &spearman_text; break;
    case UnitStat::unitType::Rider: typed = &rider_text; break;
    case UnitStat::unitType::Archer: typed = &archer_text; break;
    case UnitStat::unitType::Shield: typed = &shield_text; break;
    case UnitStat::unitType::Hero: typed = &hero_text; break;
    // Other unit types leave before either draw, so the common tip is not refreshed for them
    // either.
    default: return;
    }
    if (const std::string* t = Pick(*typed)) Show(tips_text, *t);
    if (const std::string* t = Pick(common_text)) Show(tips_text2, *t);
}

void UITipManager::ReadEventTipData(const std::string& mode) {
    const std::string* first = nullptr;
    const std::string* second = nullptr;
    if (mode == "DailyCoin") {
        first = At(dailyCoin_text, 0);
        second = At(dailyCoin_text, 1);
    } else if (mode == "DailyEXP") {
        first = At(dailyEXP_text, 0);
        second = At(dailyEXP_text, 1);
    } else if (mode == "Event") {
        // The two draws are independent, so both labels can show the same tip.
        first = Pick(event_text);
        second = Pick(event_text);
    }
    if (first) Show(tips_text, *first);
    if (second) Show(tips_text2, *second);
}

} // namespace korvath

#pragma once
// SkillCardBar: builds the three hero skill cards down the battle HUD's left
// edge and hands them to the hero skill manager. A card stays hidden until a
// hero takes it.

namespace korvath {

struct HudParts;

class SkillCardBar {
public:
    static constexpr int kCardCount = 3;
    // A card's side in canvas units.
    static constexpr float kCardSize = 96;

    static void Build(const HudParts& parts);
};

} // namespace korvath

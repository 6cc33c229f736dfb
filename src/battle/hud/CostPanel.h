#pragma once
// CostPanel: builds the battle HUD's deployment budget: the cost and unit
// bars with their texts, against the stage's limits.

namespace korvath {

struct HudParts;

class CostPanel {
public:
    static void Build(const HudParts& parts);
};

} // namespace korvath

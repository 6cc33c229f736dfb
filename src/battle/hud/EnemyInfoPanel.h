#pragma once
// EnemyInfoPanel: builds the panel the top bar's INFO button opens: a column
// of the enemy's units, cloned from a hidden entry template, for the enemy
// info manager.

namespace korvath {

struct HudParts;

class EnemyInfoPanel {
public:
    static void Build(const HudParts& parts);
};

} // namespace korvath

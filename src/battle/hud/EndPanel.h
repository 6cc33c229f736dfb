#pragma once
// EndPanel: builds the battle's end screen over the whole HUD: the stage
// title, the victory panel with its reward row and the daily restart count,
// the defeat panel with its advice lines (the texts from the content
// package, unless the HUD has its own), and the continue, retry, menu and
// double-reward buttons. Hidden until the battle ends.

namespace korvath {

struct HudParts;

class EndPanel {
public:
    static void Build(const HudParts& parts);
};

} // namespace korvath

#pragma once
// PausePanel: builds the HUD's pause overlay, shown while the game is paused:
// "PAUSED", a button that resumes (the pause toggle again) and the menu
// button, over a dimmed screen that keeps the pointer off the battle.

namespace korvath {

struct HudParts;

class PausePanel {
public:
    static void Build(const HudParts& parts);
};

} // namespace korvath

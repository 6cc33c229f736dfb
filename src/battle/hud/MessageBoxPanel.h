#pragma once
// MessageBoxPanel: builds the HUD's message box, the short notice in the
// middle of the screen ("Please Assign Unit!"), hidden until a message comes.

namespace korvath {

struct HudParts;

class MessageBoxPanel {
public:
    static void Build(const HudParts& parts);
};

} // namespace korvath

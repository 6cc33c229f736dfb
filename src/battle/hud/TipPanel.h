#pragma once
// TipPanel: builds the two lines of battle tips under the live display and
// hands them to the tip manager.

namespace korvath {

struct HudParts;

class TipPanel {
public:
    static void Build(const HudParts& parts);
};

} // namespace korvath

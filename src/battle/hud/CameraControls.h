#pragma once
// CameraControls: builds the battle HUD's camera buttons: the deployment
// view and the overview of the deployment camera on the deployment layer, and
// the gameplay camera's view switch and manual mode (shown once the battle
// starts); hands the HUD the camera animator it plays.

namespace korvath {

struct HudParts;
class Transform;

class CameraControls {
public:
    // `place` is the deployment layer.
    static void Build(const HudParts& parts, Transform& place);
};

} // namespace korvath

#include "battle/stage/LevelEditor.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(LevelEditor);

void LevelEditor::Awake() { instance = this; }

} // namespace korvath

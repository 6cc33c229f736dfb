#pragma once
// The battle scene's HUD widget tree: builds the canvas with every panel and
// control of the battle and wires them into the components of the manager.

namespace korvath {

class GameObject;

// `manager` holds the battle's components (GameManager, LevelEditor, GameRule,
// UIManager, ...) and is still inactive; the widgets are wired into them.
void BuildGamePlayHud(GameObject& manager);

} // namespace korvath

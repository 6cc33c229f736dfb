#pragma once
// The battle scene's HUD widget tree: the canvas and its panels in drawing
// order, each built by its own builder beside its screen in battle/hud and
// wired into the components of the manager, and the registry's references.

namespace korvath {

class GameObject;

// `manager` holds the battle's components (GameManager, LevelEditor, GameRule,
// UIManager, ...) and is still inactive; the widgets are wired into them.
void BuildGamePlayHud(GameObject& manager);

} // namespace korvath

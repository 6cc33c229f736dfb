/*
 * Reads and sets the drawing size held by the current world's InputSystem, so each world has its
 * own.
 */
#include "platform/input/Screen.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace korvath {

namespace {
glm::ivec2 Size() {
    World* world = World::TryCurrent();
    // Matches the initial size in InputSystem, so callers get the same default with or without a
    // world.
    if (!world) return {1280, 720};
    return world->Service<InputSystem>().screenSize();
}
} // namespace

int Screen::width() { return Size().x; }
int Screen::height() { return Size().y; }
glm::vec2 Screen::size() { return glm::vec2(Size()); }

void Screen::SetSize(int width, int height) {
    if (World* world = World::TryCurrent())
        world->Service<InputSystem>().SetScreenSize({std::max(width, 1), std::max(height, 1)});
}

} // namespace korvath

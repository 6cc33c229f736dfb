#pragma once
// Screen: the size of the game's drawing area in pixels, which the UI lays
// out against. 1280 by 720 until the window (or a test) says otherwise.

#include <glm/vec2.hpp>

namespace korvath {

class Screen {
public:
    static int width();
    static int height();
    static glm::vec2 size();
    // Per world; sizes below one pixel are taken as one.
    static void SetSize(int width, int height);
};

} // namespace korvath

#pragma once
// GameApp: the game program's run: it opens the window, steps the world once
// per displayed frame and paints it, until the window is closed or, for
// unattended checks, a set number of frames has been shown.

#include <filesystem>
#include <optional>

#include "platform/core/World.h"

namespace korvath {

struct GameAppOptions {
    WorldOptions world;
    // Stop after this many frames; none: run until the window is closed.
    std::optional<int> frames;
    // Save the last frame there as a PNG before stopping.
    std::optional<std::filesystem::path> screenshot;
};

class GameApp {
public:
    // The longest real frame passed to the world, so that a stall (a
    // debugger, a dragged window) does not replay seconds of game at once.
    static constexpr float kMaxFrameSeconds = 0.25f;
    // Frames rendered before a screenshot when no count is given.
    static constexpr int kScreenshotFrames = 60;

    explicit GameApp(GameAppOptions options);

    // The program's exit code: 0 after a normal end, 1 when the data folder,
    // the window or the screenshot failed (each logged). Check
    // Display::MissingDisplayReason first for a friendlier message.
    int Run();

private:
    GameAppOptions options_;
};

} // namespace korvath

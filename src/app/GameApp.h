#pragma once
// GameApp: the game program's run: it opens the window, steps the world once
// per displayed frame and paints it (the 3D scene, the 3D labels, the UI),
// until the window is closed, SIGINT or SIGTERM asks it to stop or, for
// unattended checks, a set number of frames has been shown.

#include <cstdint>
#include <filesystem>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/World.h"

namespace korvath {

struct GameAppOptions {
    WorldOptions world;
    // Stop after this many frames; none: run until the window is closed.
    std::optional<int> frames;
    // Save the last frame there as a PNG before stopping.
    std::optional<std::filesystem::path> screenshot;
    // Open the battle of this main stage, played as the save's current one.
    std::optional<int32_t> stage;
    // Deploy the auto army and press start before the first frame.
    bool autostart = false;
    // Show the frame statistics panel from the start (F3 toggles it).
    bool stats = false;
    // Replay the timed pointer and key events of this file (InputScript).
    std::optional<std::filesystem::path> input;
    // The window's size in pixels; none: 1280 by 720.
    std::optional<glm::ivec2> size;
    // Write the last frame's widget tree there as JSON (UiDump) before stopping.
    std::optional<std::filesystem::path> uiDump;
};

class GameApp {
public:
    // The longest real frame passed to the world, so that a stall (a
    // debugger, a dragged window) does not replay seconds of game at once.
    static constexpr float kMaxFrameSeconds = 0.25f;
    // Frames rendered before a screenshot when no count is given.
    static constexpr int kScreenshotFrames = 60;
    // A screenshot or UI dump run steps the game at this fixed frame, so that a seed gives the same picture.
    static constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;

    explicit GameApp(GameAppOptions options);

    // The program's exit code: 0 after a normal end, 130 or 143 after a stop
    // asked by SIGINT or SIGTERM (QuitSignals), 1 when the data folder, the
    // window, the stage or the screenshot failed (each logged). Either way
    // but a failure, the save is written before the window closes. Check
    // Display::MissingDisplayReason first for a friendlier message.
    int Run();

private:
    // Opens the first scene: the boot flow, or the given stage's battle
    // (deployed and started with autostart). False when the stage cannot be set up.
    bool OpenFirstScene();

    GameAppOptions options_;
};

} // namespace korvath

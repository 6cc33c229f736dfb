// korvath: the game.

#include <cstdint>
#include <exception>
#include <iostream>
#include <limits>
#include <string>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/render/Display.h"

int main(int argc, char** argv) {
    using namespace korvath;
    CLI::App app{"Korvath: an army-battle game with unit collection and base building.", "korvath"};
    AppOptions shared("korvath");
    shared.AddTo(app);

    std::string screenshot;
    int frames = 0;
    app.add_option("--screenshot", screenshot,
                   "Save the last frame as a PNG file and exit (after " + std::to_string(GameApp::kScreenshotFrames) +
                       " frames unless --frames is given)")
        ->type_name("FILE");
    app.add_option("--frames", frames, "Render this many frames, then exit")
        ->type_name("N")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));

    int32_t stage = 0;
    app.add_option("--stage", stage, "Open the battle of this main stage, played as the save's current one")
        ->type_name("N");
    bool autostart = false;
    app.add_flag("--autostart", autostart, "Deploy the auto army and press start");
    bool stats = false;
    app.add_flag("--stats", stats, "Show the frame statistics panel (F3 toggles it)");
    std::string input;
    app.add_option("--input", input, "Replay the timed pointer and key events of this file (format in the README)")
        ->type_name("FILE");

    if (auto code = AppOptions::Parse(app, argc, argv)) return *code;
    if (auto reason = Display::MissingDisplayReason()) {
        std::cerr << *reason << "\n";
        return 1;
    }

    try {
        GameAppOptions options;
        options.world = shared.ToWorldOptions();
        if (app.count("--frames")) options.frames = frames;
        if (app.count("--screenshot")) options.screenshot = screenshot;
        if (app.count("--stage")) options.stage = stage;
        options.autostart = autostart;
        options.stats = stats;
        if (app.count("--input")) options.input = input;
        return GameApp(std::move(options)).Run();
    } catch (const std::exception& e) {
        std::cerr << "korvath: stopped by an unexpected error: " << e.what() << "\n";
        return 1;
    }
}

// korvath: the game.

#include <charconv>
#include <cstdint>
#include <exception>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>
#include <glm/vec2.hpp>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/render/Display.h"

namespace {

// "1280x720": both sides whole numbers from 16 to 16384.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
    // The first x in either case splits the text, so "1280x720" gives "1280" and "720". A second
    // one stays in the height part and fails there: "100x200x300" leaves "200x300".
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto side = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops without an error at the first character that is no digit, so "720p"
        // parses as 720 and only the end check turns it down. A number too large for int comes
        // back as an error.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        if (value < 16 || value > 16384) return std::nullopt;
        return value;
    };
    const std::string_view all(text);
    auto w = side(all.substr(0, x)), h = side(all.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return glm::ivec2(*w, *h);
}

} // namespace

// Options are declared first with the locals they fill, then parsed in one go, and only then
// copied into GameAppOptions. Exit code 1 means no display or an exception.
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
    glm::ivec2 size{0, 0};
    // CLI11 runs the check below before this callback, so the dereference only meets text that has
    // already parsed.
    app.add_option_function<std::string>(
           "--size", [&size](const std::string& text) { size = *ParseWindowSize(text); },
           "The window's size in pixels (default: 1280x720)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                // For a CLI11 validator an empty string means accepted; other text is the error
                // shown to the user.
                return ParseWindowSize(text) ? std::string() : "must be WIDTHxHEIGHT, e.g. 1080x2340";
            },
            ""));
    std::string uiDump;
    app.add_option("--ui-dump", uiDump,
                   "Write the widget tree of the last frame as JSON (paths, screen rectangles, texts, input, "
                   "visibility) and exit (with --screenshot, or after --frames N)")
        ->type_name("FILE");

    if (auto code = AppOptions::Parse(app, argc, argv)) return *code;
    if (auto reason = Display::MissingDisplayReason()) {
        std::cerr << *reason << "\n";
        return 1;
    }

    try {
        GameAppOptions options;
        options.world = shared.ToWorldOptions();
        // Asking for the count tells an option that was given from one left at its default:
        // "--stage 0" sets options.stage to 0, while no --stage leaves it as GameAppOptions made
        // it.
        if (app.count("--frames")) options.frames = frames;
        if (app.count("--screenshot")) options.screenshot = screenshot;
        if (app.count("--stage")) options.stage = stage;
        options.autostart = autostart;
        options.stats = stats;
        if (app.count("--input")) options.input = input;
        if (app.count("--size")) options.size = size;
        if (app.count("--ui-dump")) {
            options.uiDump = uiDump;
            // A dump needs a last frame, so --ui-dump alone gets the screenshot's frame count.
            // With --frames 10 the count stays 10, and with --screenshot alone the frames stay
            // unset here.
            if (!options.frames && !options.screenshot) options.frames = GameApp::kScreenshotFrames;
        }
        // Run's result becomes the exit code. Exceptions from building the options, the app or the
        // run itself all end in the handler below.
        return GameApp(std::move(options)).Run();
    } catch (const std::exception& e) {
        std::cerr << "korvath: stopped by an unexpected error: " << e.what() << "\n";
        return 1;
    }
}

/*
 * Registers the shared command-line options on a CLI11 app and turns what was typed into the
 * options a World is built from. AddTo has to run before Parse, because parsing is what fires the
 * callbacks that fill the members. Those callbacks capture this object, so it must stay alive and
 * in place until parsing is over. Options left out stay empty until ToWorldOptions puts the
 * defaults in.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <system_error>

#include <CLI/CLI.hpp>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace korvath {

namespace {

// Plain decimal only: CLI11's own conversion would read "010" as octal and
// "0x10" as hex, and a seed typed from a log line must mean what it says.
std::optional<uint32_t> ParseSeed(const std::string& text) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    // from_chars stops at the first character that is not a digit, so both tests are needed:
    // "0x10" reads 0 and stops at the x, while 4294967296 is all digits but reports out of range.
    // "010" passes as 10.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// CLI11 takes an empty string from a validator as a pass and other text as the error to show.
std::string NotEmpty(std::string& text) { return text.empty() ? "a folder is needed" : ""; }

} // namespace

AppOptions::AppOptions(std::string programName) : programName_(std::move(programName)) {}

void AppOptions::AddTo(CLI::App& app) {
    app.add_option_function<std::string>(
           "--data-dir", [this](const std::string& dir) { dataDir = dir; },
           "Where saves and preferences go (default: $XDG_DATA_HOME/korvath, else ~/.local/share/korvath)")
        ->type_name("DIR")
        ->check(CLI::Validator(NotEmpty, ""));
    app.add_option_function<std::string>(
           "--content", [this](const std::string& dir) { contentDir = dir; },
           "The content package to run on (default: " KORVATH_SOURCE_CONTENT_DIR ")")
        ->type_name("DIR")
        ->check(CLI::Validator(NotEmpty, ""));
    // Taken as text, not as a number, so that ParseSeed alone decides what is read. The check runs
    // before the callback, so a refused value never reaches seed.
    app.add_option_function<std::string>(
           "--seed", [this](const std::string& text) { seed = ParseSeed(text); },
           "Seed of the shared random generator, 0 to 4294967295 (default: from the clock)")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseSeed(text) ? std::string() : "must be a whole number from 0 to 4294967295";
            },
            ""));
    app.add_option_function<std::string>(
           "--log-level",
           [this](const std::string& text) {
               logLevel = LogLevelFromText(text);
               // Set during parsing, so later lines, such as ToWorldOptions' warning, already obey
               // the level.
               if (logLevel) Log::SetConsoleLevel(*logLevel);
           },
           "The least important log lines shown: error, warning, info or debug (default: info; debug adds the "
           "battle's line per hit and per death)")
        ->type_name("LEVEL")
        ->check(CLI::Validator(
            [](std::string& text) {
                return LogLevelFromText(text) ? std::string() : "must be error, warning, info or debug";
            },
            ""));
    app.set_version_flag("--version", programName_ + " " + KORVATH_VERSION);
}

std::optional<int> AppOptions::Parse(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version too; exit prints the text and returns 0 for those,
        // non-zero for errors.
        return app.exit(e, out, err);
    }
    return std::nullopt;
}

std::optional<int> AppOptions::Parse(CLI::App& app, int argc, const char* const* argv) {
    return Parse(app, argc, argv, std::cout, std::cerr);
}

WorldOptions AppOptions::ToWorldOptions() const {
    WorldOptions options;
    options.dataDir = DataFolder::Resolve(dataDir);
    options.contentDir = contentDir.value_or(std::filesystem::path(KORVATH_SOURCE_CONTENT_DIR));
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined gives the warning instead of
    // an exception.
    if (!std::filesystem::is_directory(options.contentDir, ec))
        Log::Warning("Content folder \"", options.contentDir.string(), "\" does not exist; running without content");
    // Tests whether a seed was given, not its value, so --seed 0 is kept.
    options.seed = seed ? *seed : SeedFromClock();
    return options;
}

uint32_t AppOptions::SeedFromClock() {
    const auto ticks = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    // Folds the high half into the low one so the cast does not simply drop it: ticks of
    // 0x100000005 give 5 ^ 1 = 4.
    return uint32_t(ticks ^ (ticks >> 32));
}

} // namespace korvath

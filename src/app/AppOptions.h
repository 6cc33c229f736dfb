#pragma once
// AppOptions: the command-line options both programs share (data folder,
// content package, seed, log level, --version) and how they become a World's
// options.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace CLI {
class App;
}

namespace korvath {

class AppOptions {
public:
    // programName is what --version prints before the version number.
    explicit AppOptions(std::string programName);

    // Adds --data-dir, --content, --seed, --log-level and --version to app;
    // the values land in the members below when app parses, and --log-level
    // sets the console's level at once.
    void AddTo(CLI::App& app);

    // Parses the command line. Returns the exit code when the program is to
    // stop here (--help, --version, a bad value: CLI11 has printed why), none
    // when it is to run.
    static std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err);
    static std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv);

    // The defaults filled in: the data folder resolved, the embedded content
    // package, a seed from the clock. Warns once when the content folder does
    // not exist (allowed while the package is being built up).
    WorldOptions ToWorldOptions() const;

    static uint32_t SeedFromClock();

    // As given on the command line; none: the default.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<uint32_t> seed;
    // None: the console keeps its level (info, or what the program sets for its command).
    std::optional<LogLevel> logLevel;

private:
    std::string programName_;
};

} // namespace korvath

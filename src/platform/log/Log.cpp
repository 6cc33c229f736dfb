// The console backend: one spdlog logger on stderr for the whole process. Its
// sink is the thread-safe kind, because worlds on several threads share it.

#include "platform/log/Log.h"

#include <atomic>
#include <memory>
#include <utility>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "platform/log/LogCapture.h"

namespace korvath {

namespace {

// Each line first meets the calling thread's innermost capture, and reaches the console only when
// there is none or that capture echoes. The level and quiet filters belong to the console alone,
// so a capture still records debug lines while the console is quiet. Both settings are atomics
// because threads may change them while others log.
struct Console {
    std::shared_ptr<spdlog::logger> logger;
    std::atomic<LogLevel> level{LogLevel::Info};
    std::atomic<bool> quiet{false};

    Console() : logger(std::make_shared<spdlog::logger>("korvath", std::make_shared<spdlog::sinks::stderr_color_sink_mt>())) {
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Leaves filtering to `level` above; spdlog's own default of info would drop debug lines
        // even after SetConsoleLevel(Debug).
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::trace);
    }
};

// Never destroyed, so that lines logged from other static destructors still print.
Console& TheConsole() {
    static Console* console = new Console();
    return *console;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    // A value outside the enum prints as an error rather than getting lost.
    return spdlog::level::err;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "Unknown";
}

// Matches exactly and in lower case, so LogLevelName's "Warning" does not read back.
std::optional<LogLevel> LogLevelFromText(std::string_view text) {
    static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
        {"debug", LogLevel::Debug},
        {"info", LogLevel::Info},
        {"warning", LogLevel::Warning},
        {"error", LogLevel::Error},
    };
    for (const auto& [name, level] : kNames)
        if (text == name) return level;
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view text) {
    if (LogCapture* capture = LogCapture::Innermost()) {
        capture->lines_.push_back(LogLine{level, std::string(text)});
        if (!capture->echo_) return;
    }
    WriteConsole(level, text);
}

// The variadic forms ask this before joining their parts, so it has to be true under a capture
// even when the console would drop the line.
bool Log::Enabled(LogLevel level) {
    if (LogCapture::Innermost()) return true;
    auto& console = TheConsole();
    return !console.quiet.load(std::memory_order_relaxed) && level >= console.level.load(std::memory_order_relaxed);
}

void Log::WriteConsole(LogLevel level, std::string_view text) {
    Console& console = TheConsole();
    // Tested again because the plain overloads and echoed lines arrive without asking Enabled.
    // With the level at Warning (2), Info (1) is dropped and Error (3) prints.
    if (console.quiet.load(std::memory_order_relaxed) || level < console.level.load(std::memory_order_relaxed)) return;
    try {
        // Passed as a finished string, not a format, so braces in the text print as they are.
        console.logger->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
    } catch (...) {
        // A console that cannot print must not take the frame down with it.
    }
}

void Log::SetConsoleLevel(LogLevel level) { TheConsole().level.store(level); }

LogLevel Log::consoleLevel() { return TheConsole().level.load(); }

void Log::SetQuiet(bool quiet) { TheConsole().quiet.store(quiet); }

bool Log::quiet() { return TheConsole().quiet.load(); }

} // namespace korvath

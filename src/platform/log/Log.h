#pragma once
// Log: the game's information, warning and error lines, and the battle's
// debug lines (a line per hit, per death, per charge), which the console
// shows only at the debug level. The text is exactly what the caller wrote;
// the console adds its time and level in front. Lines logged on a thread with
// a live LogCapture go to the capture instead, whatever their level.
//
//   Log::Warning("UnitStat ReadUnitStat, unit not found: ", 101);
//
// The variadic forms join each argument's fmt "{}" text with no separator;
// a bool reads "True" or "False", as the game's texts write it.

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace korvath {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

std::string_view LogLevelName(LogLevel level);
// "debug", "info", "warning" or "error", as the command lines spell them; none for any other text.
std::optional<LogLevel> LogLevelFromText(std::string_view text);

namespace detail {

// One argument alone that is already text goes to the plain overloads.
template <class... Args>
concept LogParts =
    sizeof...(Args) >= 2 || (sizeof...(Args) == 1 && !(std::is_convertible_v<const Args&, std::string_view> && ...));

template <class T>
void AppendLogPart(std::string& out, const T& part) {
    if constexpr (std::is_same_v<T, bool>) out += part ? "True" : "False";
    else fmt::format_to(std::back_inserter(out), "{}", part);
}

} // namespace detail

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... Args>
        requires detail::LogParts<Args...>
    static void Debug(const Args&... parts) {
        if (Enabled(LogLevel::Debug)) Write(LogLevel::Debug, Join(parts...));
    }
    template <class... Args>
        requires detail::LogParts<Args...>
    static void Info(const Args&... parts) {
        if (Enabled(LogLevel::Info)) Write(LogLevel::Info, Join(parts...));
    }
    template <class... Args>
        requires detail::LogParts<Args...>
    static void Warning(const Args&... parts) {
        if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, Join(parts...));
    }
    template <class... Args>
        requires detail::LogParts<Args...>
    static void Error(const Args&... parts) {
        if (Enabled(LogLevel::Error)) Write(LogLevel::Error, Join(parts...));
    }

    // To the thread's innermost capture, else to the console.
    static void Write(LogLevel level, std::string_view text);
    // Whether a line of this level goes anywhere: a capture takes every line,
    // the console those at its level. Lets hot paths skip building the text.
    static bool Enabled(LogLevel level);

    // The parts as one text, as the variadic forms log it. A part fmt cannot
    // print (a null C string) reads "<unprintable>" rather than throwing.
    template <class... Args>
    static std::string Join(const Args&... parts) noexcept;

    // The console is one stream for the whole process, so these settings are
    // process-wide (and safe to change from any thread). Lines below the
    // level are dropped (info by default, so debug lines are); quiet drops
    // everything, for tests and tools.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel consoleLevel();
    static void SetQuiet(bool quiet);
    static bool quiet();

private:
    static void WriteConsole(LogLevel level, std::string_view text);
    friend class LogCapture;
};

template <class... Args>
std::string Log::Join(const Args&... parts) noexcept {
    std::string out;
    try {
        (detail::AppendLogPart(out, parts), ...);
    } catch (...) {
        out += "<unprintable>";
    }
    return out;
}

} // namespace korvath

/*
 * Checks how log parts become text, how LogCapture records lines, and which lines reach stderr. A
 * log call joins its arguments into one line, which goes to the innermost capture on the calling
 * thread. A plain capture keeps its lines off the console, while an echoing one lets them through;
 * without a capture, the console's quiet flag and level decide. Those two settings outlive a test,
 * so the console tests share a fixture that saves and restores them.
 */
#include "platform/log/Log.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

TEST(LogTest, PartsJoinWithoutSeparatorsAndBoolsReadTrueFalse) {
    const char* nullText = nullptr;
    const std::string owned = "owned";
    struct Case {
        std::string joined, expected;
    };
    // Bools come out capitalised, floating-point values without padding zeros, the lowest int64_t
    // with its sign and all its digits, and a null char pointer as a placeholder.
    const Case cases[] = {
        {Log::Join("UnitStat ReadUnitStat, unit not found: ", 101), "UnitStat ReadUnitStat, unit not found: 101"},
        {Log::Join("isBoss: ", true, ", isDead: ", false), "isBoss: True, isDead: False"},
        {Log::Join(1.5f, "|", 0.1, "|", -2), "1.5|0.1|-2"},
        {Log::Join(owned, std::string_view("view"), 'c', std::numeric_limits<int64_t>::min()),
         "ownedviewc-9223372036854775808"},
        {Log::Join("text: ", nullText), "text: <unprintable>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.joined, c.expected);
}

TEST(LogTest, LinesKeepTheirLevelAndExactText) {
    LogCapture log;
    Log::Info("{} and {:d} are not formatting here");
    Log::Warning("Unit ", 7, " hp ", 12.5);
    Log::Error(42);
    Log::Debug("Faction: ", "Enemy", " /Final Damage: ", 28.5f);
    Log::Debug("dead");
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines()[0], (LogLine{LogLevel::Info, "{} and {:d} are not formatting here"}));
    EXPECT_EQ(log.lines()[1], (LogLine{LogLevel::Warning, "Unit 7 hp 12.5"}));
    EXPECT_EQ(log.lines()[2], (LogLine{LogLevel::Error, "42"}));
    EXPECT_EQ(log.lines()[3], (LogLine{LogLevel::Debug, "Faction: Enemy /Final Damage: 28.5"}))
        << "a capture takes debug lines whatever the console's level";
    EXPECT_EQ(log.lines()[4], (LogLine{LogLevel::Debug, "dead"}));
}

TEST(LogTest, LevelsReadFromTheirCommandLineNames) {
    // Only the whole lower-case name matches: a capital, a shortened form, a longer word and empty
    // text all give nullopt.
    const std::pair<std::string_view, std::optional<LogLevel>> cases[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"Debug", std::nullopt},    {"warn", std::nullopt},
        {"", std::nullopt},         {"errors", std::nullopt}};
    for (const auto& [text, level] : cases) EXPECT_EQ(LogLevelFromText(text), level) << text;
}

TEST(LogTest, CaptureCountsExactTextsLevelsAndSubstrings) {
    LogCapture log;
    Log::Warning("Skill not found: 5");
    Log::Warning("Skill not found: 5");
    Log::Warning("Skill not found: 50");
    Log::Error("Stage missing");
    // Count with a text compares whole lines, so the line ending in 50 is left out although it
    // starts with this text, and the bare prefix below counts 0. Contains searches inside lines
    // instead.
    EXPECT_EQ(log.Count("Skill not found: 5"), 2);
    EXPECT_EQ(log.Count("Skill not found"), 0);
    EXPECT_TRUE(log.Contains("not found: 50"));
    EXPECT_FALSE(log.Contains("not found: 6"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Info), 0);
    log.Clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(LogTest, InnermostCaptureRecordsAndOuterResumesAfterIt) {
    LogCapture outer;
    Log::Info("a");
    {
        // Takes over from outer until the closing brace destroys it, so b never reaches outer
        // while c, logged afterwards, does.
        LogCapture inner;
        Log::Info("b");
        EXPECT_EQ(inner.Count("b"), 1);
    }
    Log::Info("c");
    EXPECT_EQ(outer.Count("a"), 1);
    EXPECT_EQ(outer.Count("b"), 0);
    EXPECT_EQ(outer.Count("c"), 1);
}

TEST(LogTest, CaptureSeesOnlyItsOwnThread) {
    LogCapture mine;
    // Starts at -1, a value no count gives, so the check passes only if the thread stored its
    // result.
    int otherCount = -1;
    std::thread other([&] {
        LogCapture theirs;
        Log::Warning("from the other thread");
        otherCount = theirs.Count("from the other thread");
    });
    // Joining before the read makes the thread's write to otherCount visible without a lock.
    other.join();
    EXPECT_EQ(otherCount, 1);
    EXPECT_TRUE(mine.lines().empty());
}

// The console is process-wide; this puts its settings back afterwards.
class LogConsoleTest : public testing::Test {
protected:
    ~LogConsoleTest() override {
        Log::SetQuiet(quiet_);
        Log::SetConsoleLevel(level_);
    }

    // What reaches stderr while `logSomething` runs.
    template <class F>
    static std::string Stderr(F&& logSomething) {
        // Googletest allows one stderr capture at a time, so calls to this helper must not nest.
        testing::internal::CaptureStderr();
        logSomething();
        return testing::internal::GetCapturedStderr();
    }

    // Read while the fixture is constructed, before the test body changes anything, so both fields
    // hold the values to go back to.
    bool quiet_ = Log::quiet();
    LogLevel level_ = Log::consoleLevel();
};

TEST_F(LogConsoleTest, CapturedLinesReachTheConsoleOnlyWithEcho) {
    Log::SetQuiet(false);
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_NE(Stderr([] { Log::Warning("plain line 1"); }).find("plain line 1"), std::string::npos);
    // The capture is created inside the lambda, so it covers this log call alone and is gone
    // before the next check logs.
    EXPECT_EQ(Stderr([] {
                  LogCapture silent;
                  Log::Warning("captured line 2");
              }),
              "");
    EXPECT_NE(Stderr([] {
                  LogCapture echoing(/*echo=*/true);
                  Log::Warning("echoed line 3");
              }).find("echoed line 3"),
              std::string::npos);
}

TEST_F(LogConsoleTest, LevelAndQuietFilterTheConsole) {
    Log::SetQuiet(false);
    // The level is a lower bound: Info falls below Warning and is dropped, Error lies above it and
    // is printed.
    Log::SetConsoleLevel(LogLevel::Warning);
    const std::string filtered = Stderr([] {
        Log::Info("info line");
        Log::Error("error line");
    });
    EXPECT_EQ(filtered.find("info line"), std::string::npos);
    EXPECT_NE(filtered.find("error line"), std::string::npos);

    // Quiet overrides the level, which is still Warning and let an error through just above.
    Log::SetQuiet(true);
    EXPECT_EQ(Stderr([] { Log::Error("quiet error"); }), "");
}

TEST_F(LogConsoleTest, DebugLinesReachTheConsoleOnlyAtTheDebugLevel) {
    Log::SetQuiet(false);
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        Log::SetConsoleLevel(level);
        EXPECT_FALSE(Log::Enabled(LogLevel::Debug)) << LogLevelName(level);
        EXPECT_EQ(Stderr([] {
                      Log::Debug("rebound:", 20);
                      Log::Debug("dead");
                  }),
                  "")
            << LogLevelName(level);
    }
    Log::SetConsoleLevel(LogLevel::Debug);
    const std::string shown = Stderr([] {
        Log::Debug("rebound:", 20);
        Log::Info("info line");
    });
    // Searching, not comparing the whole output, leaves room for what surrounds the text, such as
    // the level tag checked next.
    EXPECT_NE(shown.find("rebound:20"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[debug]"), std::string::npos) << shown;
    EXPECT_NE(shown.find("info line"), std::string::npos) << shown;
}

} // namespace
} // namespace korvath

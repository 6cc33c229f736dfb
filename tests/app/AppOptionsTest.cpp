/*
 * Checks how the shared command-line options are parsed and handed on. The tests send arguments
 * through CommandLine to AppOptions::Parse, where an empty result means the program goes on and a
 * number is its exit code, and then look at the captured output, the log or the resulting
 * WorldOptions. The seed and log level tests run once per entry of their value tables.
 */
#include "app/AppOptions.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/storage/DataFolder.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// One program's command line, parsed as korvath-sim parses its own.
struct CommandLine {
    // `args` is held by value for the whole call, so the c_str pointers in argv stay valid. AddTo
    // works on the same app each time, so a CommandLine is meant for one Parse.
    std::optional<int> Parse(std::vector<std::string> args) {
        std::vector<const char*> argv{"korvath-sim"};
        for (const auto& a : args) argv.push_back(a.c_str());
        options.AddTo(app);
        return AppOptions::Parse(app, int(argv.size()), argv.data(), out, err);
    }

    CLI::App app{"test program", "korvath-sim"};
    AppOptions options{"korvath-sim"};
    std::ostringstream out, err;
};

class AppOptionsTest : public ::testing::Test {
protected:
    std::optional<int> Parse(std::vector<std::string> args) { return line_.Parse(std::move(args)); }
    const AppOptions& options() const { return line_.options; }

    CommandLine line_;
    LogCapture log_;
};

TEST_F(AppOptionsTest, DefaultsAreTheResolvedDataFolderAndTheEmbeddedContent) {
    ASSERT_EQ(Parse({}), std::nullopt);
    const WorldOptions world = options().ToWorldOptions();
    EXPECT_EQ(world.dataDir, DataFolder::Resolve(std::nullopt));
    EXPECT_EQ(world.contentDir, std::filesystem::path(KORVATH_SOURCE_CONTENT_DIR));
}

TEST_F(AppOptionsTest, GivenValuesReachTheWorldOptions) {
    test::TempFolder content;
    const auto data = content.path() / "saves";
    ASSERT_EQ(Parse({"--data-dir", data.string(), "--content", content.path().string(), "--seed", "77"}),
              std::nullopt);
    const WorldOptions world = options().ToWorldOptions();
    // The expectation goes through Resolve too, so this checks that the option reaches it and not
    // how a path is resolved.
    EXPECT_EQ(world.dataDir, DataFolder::Resolve(data));
    EXPECT_EQ(world.contentDir, content.path());
    EXPECT_EQ(world.seed, 77u);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0) << "an existing content folder is not worth a warning";
}

TEST_F(AppOptionsTest, MissingContentFolderIsAcceptedWithOneWarningNamingIt) {
    test::TempFolder root;
    // The parent folder exists and only the last part is missing.
    const auto missing = root.path() / "no-such-content";
    ASSERT_EQ(Parse({"--content", missing.string()}), std::nullopt);
    // The missing path is still handed on unchanged; the single warning is the only sign of it.
    EXPECT_EQ(options().ToWorldOptions().contentDir, missing);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains(missing.string()));
}

TEST_F(AppOptionsTest, VersionPrintsTheProgramAndVersionAndExitsZero) {
    // An empty result would not equal 0, so this also proves that the program is told to stop.
    EXPECT_EQ(Parse({"--version"}), 0);
    EXPECT_EQ(line_.out.str(), std::string("korvath-sim ") + KORVATH_VERSION + "\n");
}

TEST_F(AppOptionsTest, HelpListsTheSharedOptionsAndExitsZero) {
    EXPECT_EQ(Parse({"--help"}), 0);
    // Only the option names are searched for, so the wording and layout of the help can change
    // freely.
    for (const char* option : {"--data-dir", "--content", "--seed", "--log-level", "--version"})
        EXPECT_NE(line_.out.str().find(option), std::string::npos) << option;
}

struct SeedCase {
    const char* text;
    std::optional<uint32_t> seed;  // none: rejected
};

// GoogleTest finds this by argument-dependent lookup and prints the parameter with it; the
// brackets make the empty text and the blank in " 5" visible.
void PrintTo(const SeedCase& c, std::ostream* os) { *os << "seed [" << c.text << "]"; }

class SeedTest : public AppOptionsTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(SeedTest, IsReadAsPlainDecimalInRangeOrRejectedWithAMessage) {
    const SeedCase& c = GetParam();
    const auto code = Parse({"--seed", c.text});
    if (c.seed) {
        // A refusal ends the test here, since the seed read below would say nothing about the
        // given text.
        ASSERT_EQ(code, std::nullopt) << line_.err.str();
        EXPECT_EQ(options().ToWorldOptions().seed, *c.seed);
    } else {
        ASSERT_TRUE(code.has_value());
        EXPECT_NE(*code, 0);
        // Finding the option's name shows that the refusal is about the seed and not about some
        // other part of the command line.
        EXPECT_NE(line_.err.str().find("--seed"), std::string::npos) << line_.err.str();
    }
}

// 4294967295 is the largest uint32_t and 4294967296 is one more, so the pair marks the upper edge.
// The refused texts are ones a lenient reader might let through: a -1 that wraps around, the 12 in
// "12abc", hexadecimal, a fraction, a leading blank or a plus sign.
INSTANTIATE_TEST_SUITE_P(AppOptions, SeedTest,
                         ::testing::Values(SeedCase{"0", 0u}, SeedCase{"42", 42u}, SeedCase{"4294967295", 4294967295u},
                                           SeedCase{"007", 7u},  // leading zeros are not octal
                                           SeedCase{"4294967296", {}}, SeedCase{"-1", {}}, SeedCase{"abc", {}},
                                           SeedCase{"12abc", {}}, SeedCase{"0x10", {}}, SeedCase{"1.5", {}},
                                           SeedCase{"", {}}, SeedCase{" 5", {}}, SeedCase{"+5", {}}));

TEST_F(AppOptionsTest, BadCommandLinesExitNonZeroWithoutRunning) {
    // In turn: an empty name for each folder option, an option without its value, an unknown
    // option and a stray positional argument.
    const std::vector<std::vector<std::string>> cases = {
        {"--data-dir", ""}, {"--content", ""}, {"--seed"}, {"--no-such-option"}, {"stray"}};
    for (const auto& args : cases) {
        // Each case gets its own CommandLine, because error text left by an earlier case would
        // satisfy the last check below.
        CommandLine line;
        const auto code = line.Parse(args);
        ASSERT_TRUE(code.has_value()) << args[0];
        EXPECT_NE(*code, 0) << args[0];
        EXPECT_FALSE(line.err.str().empty()) << args[0];
    }
}

struct LogLevelCase {
    const char* text;
    std::optional<LogLevel> level;  // none: rejected
};

void PrintTo(const LogLevelCase& c, std::ostream* os) { *os << "log level [" << c.text << "]"; }

// The console level is shared by the whole process, so it is saved when the test object is built
// and put back in the destructor, which also runs when an ASSERT leaves the test body early.
class LogLevelOptionTest : public AppOptionsTest, public ::testing::WithParamInterface<LogLevelCase> {
protected:
    ~LogLevelOptionTest() override { Log::SetConsoleLevel(consoleLevel_); }
    LogLevel consoleLevel_ = Log::consoleLevel();
};

// The level set before the parse differs from the expected one: "error" starts from Debug and the
// other texts from Error, so a parse that changes nothing fails the accepted cases. For a refused
// text that Error must still be there afterwards.
TEST_P(LogLevelOptionTest, SetsTheConsoleLevelOrIsRejectedWithAMessage) {
    const LogLevelCase& c = GetParam();
    // A level no case sets, so that a kept one shows.
    Log::SetConsoleLevel(c.level == LogLevel::Error ? LogLevel::Debug : LogLevel::Error);
    const LogLevel before = Log::consoleLevel();
    const auto code = Parse({"--log-level", c.text});
    if (c.level) {
        ASSERT_EQ(code, std::nullopt) << line_.err.str();
        // The option has two effects, a stored value and the console's level, so both are checked.
        EXPECT_EQ(options().logLevel, c.level);
        EXPECT_EQ(Log::consoleLevel(), *c.level);
    } else {
        ASSERT_TRUE(code.has_value());
        EXPECT_NE(*code, 0);
        EXPECT_NE(line_.err.str().find("--log-level"), std::string::npos) << line_.err.str();
        EXPECT_EQ(Log::consoleLevel(), before) << "a refused level leaves the console as it was";
    }
}

// Names count only in full and in lower case: "DEBUG" and "warn" are refused, and so is a number
// in place of a name.
INSTANTIATE_TEST_SUITE_P(AppOptions, LogLevelOptionTest,
                         ::testing::Values(LogLevelCase{"error", LogLevel::Error},
                                           LogLevelCase{"warning", LogLevel::Warning},
                                           LogLevelCase{"info", LogLevel::Info}, LogLevelCase{"debug", LogLevel::Debug},
                                           LogLevelCase{"DEBUG", {}}, LogLevelCase{"warn", {}},
                                           LogLevelCase{"trace", {}}, LogLevelCase{"", {}}, LogLevelCase{"2", {}}));

} // namespace
} // namespace korvath

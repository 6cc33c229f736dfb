/*
 * Checks where DataFolder puts the data folder and how it creates it. Resolve depends on the
 * environment, so the tests set HOME and XDG_DATA_HOME through ScopedEnv, which restores them at
 * the end of the scope. Ensure is run on real folders, with a log capture to count its errors.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Sets or unsets an environment variable, putting the old value back afterwards.
class ScopedEnv {
public:
    // getenv returns a pointer into the environment, which setenv may invalidate, so the old value
    // is copied into saved_ first. An empty saved_ means the variable was not set, which differs
    // from being set to empty text. Only the pointer to the name is kept, so it must outlive the
    // object; the tests pass literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DataFolderTest, ResolvesTheOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> override;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // The override is taken as it stands, while the other two sources get a folder name appended:
    // "/xdg/data" becomes "/xdg/data/korvath". A relative XDG path counts as unset and falls
    // through to HOME.
    const Case cases[] = {
        {"override wins", "/games/mine", "/xdg", "/games/mine"},
        {"absolute XDG", std::nullopt, "/xdg/data", "/xdg/data/korvath"},
        {"relative XDG is ignored", std::nullopt, "relative/data", "/home/player/.local/share/korvath"},
        {"empty XDG is ignored", std::nullopt, "", "/home/player/.local/share/korvath"},
        {"HOME only", std::nullopt, std::nullopt, "/home/player/.local/share/korvath"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        // Built inside the loop, so each case puts the variable back before the next one sets it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Resolve(c.override), std::filesystem::path(c.expected)) << c.name;
    }
}

TEST(DataFolderTest, WithoutHomeTheUserEntryIsUsed) {
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    const std::filesystem::path folder = DataFolder::Resolve(std::nullopt);
    // The home folder differs from machine to machine, so just the shape of the path is checked:
    // absolute and ending in "share/korvath".
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder.filename(), "korvath");
    EXPECT_EQ(folder.parent_path().filename(), "share");
}

TEST(DataFolderTest, EnsureCreatesNestedFoldersAndNamesTheOneItCannot) {
    test::TempFolder temp;
    LogCapture log;
    const auto nested = temp.path() / "a" / "b" / "korvath";
    EXPECT_TRUE(DataFolder::Ensure(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(DataFolder::Ensure(nested)) << "an existing folder is fine";
    EXPECT_TRUE(log.lines().empty());

    std::ofstream(temp.path() / "file") << "x";
    // Two ways to be blocked: the wanted folder is itself a plain file, or one of its parents is.
    // The error must name the whole requested path, even when a parent is the obstacle.
    for (const auto& blocked : {temp.path() / "file", temp.path() / "file" / "korvath"}) {
        log.Clear();
        EXPECT_FALSE(DataFolder::Ensure(blocked)) << blocked;
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(blocked.string()));
    }
}

} // namespace
} // namespace korvath

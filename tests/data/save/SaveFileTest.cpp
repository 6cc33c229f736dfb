/*
 * Tests how a save file is written with a backup and how it is read back when it is missing,
 * damaged or left by a crash. A write keeps the former sound version beside the new one. A read
 * passes the bytes to a check supplied by the caller, sets a refused file aside under a numbered
 * name and turns to the backup. The tests compare the folder's file names and the log as well as
 * the outcome, since leftovers and silent recoveries matter too.
 */
#include "data/save/SaveFile.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// A set makes the comparison independent of the order in which the directory is listed, which is
// unspecified.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// Writes past SaveFile, so a test can plant damaged bytes without a backup being made; binary mode
// keeps them unaltered.
void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Sound bytes are a JSON object with an integer "v".
bool AcceptV(const std::string& bytes, std::string& fault) {
    // With exceptions switched off, a parse error yields a discarded value, which is not an object
    // and so falls through to the fault.
    const auto j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_object() && j.contains("v") && j["v"].is_number_integer()) return true;
    fault = "not a v record";
    return false;
}

class SaveFileTest : public testing::Test {
protected:
    // Must be declared before the two paths, which are initialized from it.
    test::TempFolder temp_;
    fs::path file_ = temp_.path() / "DataUser.json";
    fs::path backup_ = temp_.path() / "DataUser.json.bak";
    LogCapture log_;
};

TEST_F(SaveFileTest, EachWriteKeepsThePreviousVersionAsTheBackup) {
    ASSERT_TRUE(SaveFile::Write(file_, R"({"v":1})"));
    EXPECT_EQ(Names(temp_.path()), std::set<std::string>{"DataUser.json"}) << "a first save has nothing to keep";
    ASSERT_TRUE(SaveFile::Write(file_, R"({"v":2})"));
    ASSERT_TRUE(SaveFile::Write(file_, R"({"v":3})"));
    // After three writes the backup holds version 2: it trails the file by one write, and version
    // 1 is gone.
    EXPECT_EQ(AtomicFile::Read(file_), R"({"v":3})");
    EXPECT_EQ(AtomicFile::Read(backup_), R"({"v":2})");
    EXPECT_EQ(Names(temp_.path()), (std::set<std::string>{"DataUser.json", "DataUser.json.bak"}))
        << "no temporary file is left behind";
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveFileTest, ADamagedFileNeverReplacesASoundBackup) {
    ASSERT_TRUE(SaveFile::Write(file_, R"({"v":1})"));
    ASSERT_TRUE(SaveFile::Write(file_, R"({"v":2})"));
    Put(file_, R"({"v":)");
    ASSERT_TRUE(SaveFile::Write(file_, R"({"v":3})"));
    // The file held broken JSON when version 3 was written, so it was not copied over the backup,
    // which remains at version 1.
    EXPECT_EQ(AtomicFile::Read(backup_), R"({"v":1})");
    EXPECT_EQ(AtomicFile::Read(file_), R"({"v":3})");
}

TEST_F(SaveFileTest, ReadingASoundOrMissingFileTouchesNothing) {
    EXPECT_EQ(SaveFile::Read(file_, AcceptV), SaveFile::Outcome::Missing);
    ASSERT_TRUE(SaveFile::Write(file_, R"({"v":1})"));
    EXPECT_EQ(SaveFile::Read(file_, AcceptV), SaveFile::Outcome::Loaded);
    EXPECT_EQ(Names(temp_.path()), std::set<std::string>{"DataUser.json"});
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveFileTest, ADamagedFileIsKeptAsideAndTheBackupRead) {
    ASSERT_TRUE(SaveFile::Write(file_, R"({"v":1})"));
    ASSERT_TRUE(SaveFile::Write(file_, R"({"v":2})"));
    Put(file_, R"({"w":2})");  // sound JSON, but refused by the record

    std::string accepted;
    const auto outcome = SaveFile::Read(file_, [&](const std::string& bytes, std::string& fault) {
        // The check runs on more than one candidate, so this ends up holding the bytes tried last,
        // those of the backup.
        accepted = bytes;
        return AcceptV(bytes, fault);
    });
    EXPECT_EQ(outcome, SaveFile::Outcome::FromBackup);
    EXPECT_EQ(accepted, R"({"v":1})");
    // The backup is read in place and not copied back, so no main file exists until the next
    // write.
    EXPECT_EQ(Names(temp_.path()), (std::set<std::string>{"DataUser.json.bak", "DataUser.json.damaged-1"}));
    EXPECT_EQ(AtomicFile::Read(temp_.path() / "DataUser.json.damaged-1"), R"({"w":2})");
    ASSERT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains(file_.string()));
    EXPECT_TRUE(log_.Contains("not a v record"));
    EXPECT_TRUE(log_.Contains("DataUser.json.damaged-1"));
    EXPECT_TRUE(log_.Contains("backup"));
    EXPECT_EQ(log_.lines().size(), 1u);

    // Quit before the next save: the backup is still the progress to load.
    log_.Clear();
    // The main file is now absent rather than damaged, so the same recovery logs a warning and not
    // an error.
    EXPECT_EQ(SaveFile::Read(file_, AcceptV), SaveFile::Outcome::FromBackup);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log_.lines().size(), 1u);
    Put(backup_, "broken");
    // No main file and a broken backup count as Missing; Unusable, as in the next test, is for a
    // main file that was present but refused.
    EXPECT_EQ(SaveFile::Read(file_, AcceptV), SaveFile::Outcome::Missing);
}

TEST_F(SaveFileTest, WithoutASoundBackupTheRecordIsUnusableAndEveryDamagedFileIsKept) {
    // The last sample is valid JSON, refused because it is not an object.
    const std::string damaged[] = {"\x01\x02 not json", "{\"v\":", "[]"};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        Put(file_, damaged[i]);
        Put(backup_, "also broken");
        log_.Clear();
        EXPECT_EQ(SaveFile::Read(file_, AcceptV), SaveFile::Outcome::Unusable);
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log_.Contains("initial record"));
        EXPECT_FALSE(fs::exists(file_));
    }
    // The number rises with each damaged file, so an earlier one is not overwritten.
    for (size_t i = 0; i < std::size(damaged); ++i)
        EXPECT_EQ(AtomicFile::Read(temp_.path() / ("DataUser.json.damaged-" + std::to_string(i + 1))), damaged[i]);
    EXPECT_EQ(AtomicFile::Read(backup_), "also broken") << "the backup is left for inspection";
}

TEST_F(SaveFileTest, AnUnreadableEntryIsTreatedAsDamaged) {
    // A directory under the file's name cannot be read as a file, yet it can still be renamed out
    // of the way.
    fs::create_directory(file_);
    EXPECT_EQ(SaveFile::Read(file_, AcceptV), SaveFile::Outcome::Unusable);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(fs::is_directory(temp_.path() / "DataUser.json.damaged-1"));
}

// A real crash in a child process at each point of the main file's
// replacement: the file is the whole old or the whole new version, and the
// backup is the whole old one, so a restart can always load something sound.
TEST(SaveFileDeathTest, InterruptedSaveLeavesTheFileAndItsBackupWhole) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The fast style forks at the EXPECT_EXIT, so the child saves into the folder prepared here.
    // The threadsafe style would run the binary afresh and repeat the set-up.
    GTEST_FLAG_SET(death_test_style, "fast");

    const std::string older = R"({"v":1})";
    // The paddings differ in length and letter, so a truncated or mixed file could not equal
    // either version.
    std::string old = R"({"v":2,"pad":")" + std::string(20000, 'o') + "\"}";
    std::string fresh = R"({"v":3,"pad":")" + std::string(30000, 'n') + "\"}";
    const struct {
        AtomicFile::CrashPoint point;
        const char* name;
        bool freshInPlace;
    } cases[] = {
        {AtomicFile::CrashPoint::HalfWritten, "half written", false},
        {AtomicFile::CrashPoint::BeforeRename, "before rename", false},
        {AtomicFile::CrashPoint::AfterRename, "after rename", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const fs::path file = folder.path() / "DataUser.json";
        ASSERT_TRUE(SaveFile::Write(file, older));
        // The second write leaves the older version as the backup, so the check after the crash
        // can tell whether the backup was renewed.
        ASSERT_TRUE(SaveFile::Write(file, old));

        // The crash point is set in the child process alone, so the parent's later writes complete
        // normally. The empty pattern accepts whatever the child prints.
        EXPECT_EXIT(
            {
                AtomicFile::SetCrashPointForTests(c.point);
                SaveFile::Write(file, fresh);
            },
            testing::ExitedWithCode(AtomicFile::kCrashExitCode), "");

        EXPECT_EQ(AtomicFile::Read(file), c.freshInPlace ? fresh : old);
        // The backup already holds the old version at all three points, which requires it to be
        // renewed before the main file is replaced.
        EXPECT_EQ(AtomicFile::Read(SaveFile::BackupOf(file)), old);
        // After the restart: the file loads, the dead write's temporary is cleared away, saving goes on.
        LogCapture log;
        EXPECT_EQ(SaveFile::Read(file, AcceptV), SaveFile::Outcome::Loaded);
        EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"DataUser.json", "DataUser.json.bak"}));
        ASSERT_TRUE(SaveFile::Write(file, older));
        // The next write keeps whichever version survived the crash: the fresh one if the rename
        // had happened, otherwise the old one.
        EXPECT_EQ(AtomicFile::Read(SaveFile::BackupOf(file)), c.freshInPlace ? fresh : old);
        EXPECT_TRUE(log.lines().empty());
    }
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
} // namespace korvath

/*
 * Runs AtomicFile against real temporary folders: a good write replaces the target, a refused one
 * changes nothing, and a process that dies midway leaves a whole file behind. The fixture supplies
 * a folder, a target path and a log capture. Listing turns a folder into a set of names and sizes,
 * so a stray temporary file shows up as an extra entry in a plain comparison. The death test works
 * outside the fixture: a child process dies inside Write, and the parent then inspects what is
 * left on disk.
 */
#include "platform/storage/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// Every entry under `folder`, with its size (-1 for folders), as relative names.
std::set<std::pair<std::string, intmax_t>> Listing(const fs::path& folder) {
    std::set<std::pair<std::string, intmax_t>> out;
    for (auto& e : fs::recursive_directory_iterator(folder))
        out.emplace(fs::relative(e.path(), folder).string(), e.is_directory() ? -1 : intmax_t(e.file_size()));
    return out;
}

// The stream is a temporary, so it closes and flushes at the end of the statement, and the next
// line of a test can already read the bytes.
void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Members are built in the order declared: target_ is made from temp_.path(), so it has to stay
// below temp_.
class AtomicFileTest : public testing::Test {
protected:
    test::TempFolder temp_;
    fs::path target_ = temp_.path() / "save.json";
    LogCapture log_;
};

TEST_F(AtomicFileTest, WriteReplacesTheFileAndLeavesNothingElse) {
    // The explicit length 5 keeps the zero byte inside the string; without it the text would end
    // after "a". The byte 0xff also makes it invalid UTF-8, so the content must pass through as
    // raw bytes.
    const std::string binary("a\0b\xff\n", 5);
    // The writes run from longer to shorter and end with no bytes at all, so leftovers of the
    // previous content would show up in both the read and the listed size.
    for (const std::string& bytes : {std::string("first"), binary, std::string()}) {
        ASSERT_TRUE(AtomicFile::Write(target_, bytes));
        EXPECT_EQ(AtomicFile::Read(target_), bytes);
        EXPECT_EQ(Listing(temp_.path()), (std::set<std::pair<std::string, intmax_t>>{{"save.json", bytes.size()}}));
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(AtomicFileTest, WriteKeepsThePermissionsOfTheReplacedFile) {
    Put(target_, "old");
    // With the common umask 022 a new file gets 0644, so 0640 shows that the mode was carried over
    // from the old file and did not come from creation defaults.
    ASSERT_EQ(::chmod(target_.c_str(), 0640), 0);
    ASSERT_TRUE(AtomicFile::Write(target_, "new"));
    struct stat st{};
    ASSERT_EQ(::stat(target_.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds and keeps the permission, set-id
    // and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicFileTest, FailedWriteLogsTheFileAndLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& folder)> arrange;  // gives the target
    };
    // Each case builds its own obstacle in a fresh folder and returns the path to write. The last
    // two keep old content in place, which must still be there after the failure.
    const Case cases[] = {
        {"folder missing", [](const fs::path& f) { return f / "missing" / "save.json"; }},
        {"parent is a file",
         [](const fs::path& f) {
             Put(f / "plain", "not a folder");
             return f / "plain" / "save.json";
         }},
        {"target is a folder",
         [](const fs::path& f) {
             fs::create_directory(f / "save.json");
             Put(f / "save.json" / "inside", "kept");
             return f / "save.json";
         }},
        {"folder read-only",
         [](const fs::path& f) {
             fs::create_directory(f / "locked");
             Put(f / "locked" / "save.json", "old save");
             ::chmod((f / "locked").c_str(), 0555);
             return f / "locked" / "save.json";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const fs::path target = c.arrange(folder.path());
        if (std::string(c.name) == "folder read-only" && ::access(target.parent_path().c_str(), W_OK) == 0) {
            ::chmod(target.parent_path().c_str(), 0755);
            continue;  // running as root: permissions do not stop the write
        }
        // Snapshots come after arrange, so they include what the case itself created. The log is
        // cleared after the first Read, which leaves just the lines of Write to be counted.
        const auto before = Listing(folder.path());
        const auto old = AtomicFile::Read(target);
        log_.Clear();

        EXPECT_FALSE(AtomicFile::Write(target, "new content"));
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log_.Contains(target.string()));
        EXPECT_EQ(Listing(folder.path()), before) << "a temporary file was left behind";
        EXPECT_EQ(AtomicFile::Read(target), old);
        ::chmod(target.parent_path().c_str(), 0755);
    }
}

TEST_F(AtomicFileTest, ReadTellsAMissingFileFromAnUnreadableOne) {
    // One error variable serves both calls, so the second must replace the "no such file" code
    // left by the first.
    std::error_code error;
    EXPECT_FALSE(AtomicFile::Read(target_, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);

    // A folder at the target path exists but cannot be read as a file, which gives an error other
    // than "no such file" without relying on permissions.
    fs::create_directory(target_);
    EXPECT_FALSE(AtomicFile::Read(target_, error));
    EXPECT_TRUE(error);
    EXPECT_NE(error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(log_.lines().empty()) << "reading logs nothing; the caller decides";
}

// A real interrupted write, in a child process that dies at each point of the
// write: the target must hold the whole old or the whole new file afterwards.
TEST(AtomicFileDeathTest, InterruptedWriteLeavesAWholeFile) {
    // The child must share this process's folder names: fork, do not re-run the test.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");

    // The two contents differ in length as well as in text: 188890 bytes for the old and 314125
    // for the new. A size in the listing therefore tells which one a file holds.
    std::string oldBytes, newBytes;
    for (int i = 0; i < 20000; ++i) oldBytes += "old " + std::to_string(i) + "\n";
    for (int i = 0; i < 30000; ++i) newBytes += "NEW " + std::to_string(i * 7) + "\n";

    struct Case {
        AtomicFile::CrashPoint point;
        const char* name;
        bool newInPlace;
        intmax_t temporarySize;  // the leftover temporary file's size, -1 for none
    };
    // Before the rename the target must still be the old file beside a temporary one. Dying half
    // written leaves 314125 / 2 = 157062 bytes there, dying before the rename leaves all 314125.
    // After the rename no temporary file remains.
    const Case cases[] = {
        {AtomicFile::CrashPoint::HalfWritten, "half written", false, intmax_t(newBytes.size() / 2)},
        {AtomicFile::CrashPoint::BeforeRename, "before rename", false, intmax_t(newBytes.size())},
        {AtomicFile::CrashPoint::AfterRename, "after rename", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const fs::path target = folder.path() / "save.json";
        ASSERT_TRUE(AtomicFile::Write(target, oldBytes));

        // The block runs in the forked child, so the crash point is set there and the parent's
        // AtomicFile keeps working normally. The exit code proves that the child died at the crash
        // point and did not simply finish.
        EXPECT_EXIT(
            {
                AtomicFile::SetCrashPointForTests(c.point);
                AtomicFile::Write(target, newBytes);
            },
            testing::ExitedWithCode(AtomicFile::kCrashExitCode), "");

        const std::string& whole = c.newInPlace ? newBytes : oldBytes;
        EXPECT_EQ(AtomicFile::Read(target), whole) << "the target is not a whole file";
        auto listing = Listing(folder.path());
        // Erasing by name and size together checks the target and removes it, so whatever is left
        // in the set is the temporary file.
        EXPECT_EQ(listing.erase({"save.json", intmax_t(whole.size())}), 1u);
        if (c.temporarySize < 0) {
            EXPECT_TRUE(listing.empty());
        } else {
            ASSERT_EQ(listing.size(), 1u);
            EXPECT_EQ(listing.begin()->first.rfind(".save.json.tmp-", 0), 0u) << "temporary files are hidden";
            EXPECT_EQ(listing.begin()->second, c.temporarySize) << "the child did not die where asked";
        }
    }
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
} // namespace korvath

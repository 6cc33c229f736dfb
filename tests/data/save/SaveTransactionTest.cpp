/*
 * A save of several files must take effect as a whole or not at all, and these tests stop or block
 * it at each point to see that it does. They work in a temporary folder, run a save or a recovery
 * there, and compare the contents of three files with a snapshot taken earlier. The journal goes
 * to disk before the first file changes, which gives recovery what it needs to undo a save; once
 * the commit is made, the generation goes up and the new files stand. A simulated stop ends the
 * process, so it happens in a child, and the parent recovers what the child left on disk.
 */
#include "data/save/SaveTransaction.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// File name to content; nullopt for no file.
using Contents = std::map<std::string, std::optional<std::string>>;

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// this returns. Binary mode keeps them unchanged on every platform.
void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Three files: one changed, one that is new, one whose old bytes are not
// even text (kept exactly on the way back).
class SaveTransactionTest : public testing::Test {
protected:
    SaveTransactionTest() {
        Put(folder() / "A.json", R"({"v":1})");
        // The length is given because the text contains a zero byte; without it the string would
        // end after the first byte. B.json is not created, so undoing a save has to delete it
        // again.
        Put(folder() / "C.json", std::string("\xff\x00{", 3));
    }
    const fs::path& folder() const { return temp_.path(); }

    // A file that does not exist reads as nullopt, so comparing two snapshots also notices a
    // B.json that was left behind.
    Contents Read() const {
        Contents out;
        for (const char* name : {"A.json", "B.json", "C.json"}) out[name] = AtomicFile::Read(folder() / name);
        return out;
    }
    // The order fixes the step numbers used below: A.json is step 2, B.json step 3 and C.json step
    // 4.
    const std::vector<SaveTransaction::File> files_{
        {"A.json", R"({"v":2})"}, {"B.json", R"({"v":2})"}, {"C.json", R"({"v":2})"}};
    const Contents after_{{"A.json", R"({"v":2})"}, {"B.json", R"({"v":2})"}, {"C.json", R"({"v":2})"}};

    test::TempFolder temp_;
    LogCapture log_;
};

TEST_F(SaveTransactionTest, AFolderWithoutMarkersIsCommittedAndASaveCommitsAll) {
    const Contents before = Read();
    ASSERT_TRUE(SaveTransaction::Recover(folder()));
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(SaveTransaction::CommittedGeneration(folder()), 0u);
    EXPECT_TRUE(log_.lines().empty());

    ASSERT_TRUE(SaveTransaction::Save(folder(), files_));
    // Saving the same bytes again is still a commit and raises the generation to 2. It also moves
    // the first save's content into the backup, which is why A.json.bak holds 2 and not 1.
    ASSERT_TRUE(SaveTransaction::Save(folder(), files_));
    EXPECT_EQ(Read(), after_);
    EXPECT_EQ(SaveTransaction::CommittedGeneration(folder()), 2u);
    EXPECT_FALSE(fs::exists(folder() / SaveTransaction::kJournalFile));
    EXPECT_EQ(AtomicFile::Read(folder() / "A.json.bak"), R"({"v":2})") << "each file still keeps its backup";
    EXPECT_TRUE(log_.lines().empty());
}

// Steps: 1 journal, 2-4 the files, 5 commit, 6 journal removed.
TEST_F(SaveTransactionTest, ASaveStoppedAfterAnyStepRecoversToAllBeforeOrAllAfter) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The fast style forks at the statement itself, so the child saves into this test's folder.
    // The threadsafe style would run the test anew in another process, with a fixture and folder
    // of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    const Contents before = Read();
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE("stopped after step " + std::to_string(step));
        // The stop setting is made in the child's memory and ends with it, while the files it
        // wrote remain. The recovery below therefore runs in the parent without being stopped.
        EXPECT_EXIT(
            {
                SaveTransaction::StopAfterStepForTests(step);
                SaveTransaction::Save(folder(), files_);
            },
            testing::ExitedWithCode(SaveTransaction::kStopExitCode), "");
        log_.Clear();
        ASSERT_TRUE(SaveTransaction::Recover(folder()));
        // After step 3, for example, A.json and B.json are new: recovery restores the first,
        // deletes the second and logs one line. After step 5 the journal is still there, but the
        // commit is made, so recovery removes it and keeps the new files without logging.
        const bool committed = step >= 5;
        EXPECT_EQ(Read(), committed ? after_ : before);
        EXPECT_EQ(SaveTransaction::CommittedGeneration(folder()), committed ? 1u : 0u);
        EXPECT_FALSE(fs::exists(folder() / SaveTransaction::kJournalFile));
        EXPECT_EQ(log_.lines().size(), committed ? 0u : 1u);
        if (!committed) {
            EXPECT_TRUE(log_.Contains("generation 1 ")) << "the rolled-back generation is named";
        }

        // Back to the start for the next step.
        if (committed) {
            // The whole folder goes, not just the three files, because the generation has to
            // return to 0 as well. Otherwise the next round would commit generation 2 where 1 is
            // expected.
            fs::remove_all(folder());
            fs::create_directories(folder());
            Put(folder() / "A.json", R"({"v":1})");
            Put(folder() / "C.json", std::string("\xff\x00{", 3));
        }
        ASSERT_EQ(Read(), before);
    }
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(SaveTransactionTest, AJournalCutWhileBeingWrittenIsDroppedAndTouchesNothing) {
    const Contents before = Read();
    // A save changes no file until its journal is complete, so a journal that breaks off means
    // there is nothing to undo.
    Put(folder() / SaveTransaction::kJournalFile, std::string("\xa2\x6agenera", 8));
    ASSERT_TRUE(SaveTransaction::Recover(folder()));
    EXPECT_EQ(Read(), before);
    EXPECT_FALSE(fs::exists(folder() / SaveTransaction::kJournalFile));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveTransactionTest, AFileThatCannotBeWrittenPutsTheWrittenOnesBackAtOnce) {
    ASSERT_TRUE(SaveTransaction::Save(folder(), files_));
    const Contents before = Read();
    fs::remove(folder() / "B.json");
    // A.json is written before B.json, so the save fails with one file already at 3. That file
    // must return to 2 within the same call, without waiting for a recovery at the next start.
    fs::create_directory(folder() / "B.json");  // a folder where the file should be
    std::vector<SaveTransaction::File> next = files_;
    for (auto& f : next) f.bytes = R"({"v":3})";

    log_.Clear();
    EXPECT_FALSE(SaveTransaction::Save(folder(), next));
    EXPECT_EQ(AtomicFile::Read(folder() / "A.json"), before.at("A.json"));
    EXPECT_EQ(AtomicFile::Read(folder() / "C.json"), before.at("C.json"));
    EXPECT_TRUE(fs::is_directory(folder() / "B.json"));
    EXPECT_EQ(SaveTransaction::CommittedGeneration(folder()), 1u);
    EXPECT_FALSE(fs::exists(folder() / SaveTransaction::kJournalFile));
    EXPECT_TRUE(log_.Contains("generation 2"));
    EXPECT_TRUE(log_.Contains("back at generation 1"));
}

} // namespace
} // namespace korvath

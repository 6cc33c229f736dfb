/*
 * Checks that the static PlayerPrefs calls act on the store of the innermost PlayerPrefsScope on
 * the calling thread. One test nests two scopes and looks into both stores directly; the other
 * calls from threads that have no scope, where reads give defaults and changes are dropped with
 * one log line.
 */
#include "platform/storage/PlayerPrefs.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

TEST(PlayerPrefsTest, FacadeWorksOnTheInnermostStore) {
    test::TempFolder temp;
    // Declared after temp, so both stores are destroyed before their folder. This matters because
    // a store with unsaved changes, as b has at the end, saves in its destructor.
    PreferenceStore a(temp.path() / "a.json"), b(temp.path() / "b.json");
    PreferenceStore* outside = PlayerPrefs::Current();
    {
        PlayerPrefsScope scopeA(a);
        PlayerPrefs::SetInt("level", 3);
        PlayerPrefs::SetFloat("volume", 0.75f);
        EXPECT_EQ(a.GetInt("level"), 3);
        {
            PlayerPrefsScope scopeB(b);
            EXPECT_EQ(PlayerPrefs::Current(), &b);
            EXPECT_FALSE(PlayerPrefs::HasKey("level"));
            PlayerPrefs::SetString("name", "Rin");
            // Must clear b alone: "volume" is still read from a after this scope ends.
            PlayerPrefs::DeleteAll();
            PlayerPrefs::SetString("language", "en");
        }
        EXPECT_EQ(PlayerPrefs::Current(), &a);
        EXPECT_EQ(b.GetString("language"), "en");
        EXPECT_FALSE(a.HasKey("language"));
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
        PlayerPrefs::DeleteKey("volume");
        EXPECT_FALSE(a.HasKey("volume"));
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_FALSE(a.dirty());
    }
    EXPECT_EQ(PlayerPrefs::Current(), outside);
    PreferenceStore reread(temp.path() / "a.json");
    reread.Load();
    EXPECT_EQ(reread.GetInt("level"), 3);
}

TEST(PlayerPrefsTest, WithoutAStoreGettersGiveDefaultsAndChangesLogOncePerThread) {
    test::TempFolder temp;
    PreferenceStore mine(temp.path() / "mine.json");
    PlayerPrefsScope scope(mine);  // on this thread only

    // A fresh thread each time, so "once" starts anew.
    for (int run = 0; run < 2; ++run) {
        // The starting values are all ones the checks below reject, so a thread that skipped its
        // work could not pass.
        int errorsAfterReads = -1, errors = -1, exact = -1;
        bool defaults = false, saved = true;
        std::thread other([&] {
            // Created inside the thread, where the lines it has to count are logged.
            LogCapture log;
            defaults = PlayerPrefs::Current() == nullptr && PlayerPrefs::GetInt("k", 5) == 5 &&
                       PlayerPrefs::GetFloat("k", 1.5f) == 1.5f && PlayerPrefs::GetString("k", "d") == "d" &&
                       !PlayerPrefs::HasKey("k");
            errorsAfterReads = int(log.lines().size());
            // Six calls that would change or save something share a single log line, and the reads
            // before them log nothing.
            PlayerPrefs::SetInt("k", 1);
            PlayerPrefs::SetFloat("k", 1);
            PlayerPrefs::SetString("k", "x");
            PlayerPrefs::DeleteKey("k");
            PlayerPrefs::DeleteAll();
            saved = PlayerPrefs::Save();
            errors = int(log.lines().size());
            exact = log.Count("PlayerPrefs used without a preference store");
        });
        // The results are plain variables written by the other thread, so they may be read only
        // after the join.
        other.join();
        EXPECT_TRUE(defaults);
        EXPECT_EQ(errorsAfterReads, 0);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(exact, 1);
        EXPECT_FALSE(saved);
    }
    EXPECT_FALSE(mine.HasKey("k")) << "another thread's changes reached this thread's store";
}

} // namespace
} // namespace korvath

/*
 * Raises real signals in the test process and checks that QuitSignals records them while caught,
 * turns them into an exit code and restores the earlier handling on Release. Catch has to come
 * before raise, or the signal would take its usual effect.
 */
#include "platform/core/QuitSignals.h"

#include <csignal>

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace korvath {
namespace {

// The handlers are process-wide: every case puts them back as it found them.
class QuitSignalsTest : public testing::Test {
protected:
    // Also runs when an ASSERT leaves a test early. After a test that has released already, this
    // is a second Release in a row.
    ~QuitSignalsTest() override { QuitSignals::Release(); }
};

TEST_F(QuitSignalsTest, EachSignalIsRecordedInsteadOfEndingTheProcessAndGivesTheShellsExitCode) {
    // The code is 128 plus the signal number: SIGINT is 2 and gives 130, SIGTERM is 15 and gives
    // 143.
    const struct {
        int signal, exitCode;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        QuitSignals::Catch();
        EXPECT_EQ(QuitSignals::received(), 0);
        EXPECT_EQ(QuitSignals::ExitCode(), 0) << "no signal: a normal end";
        ASSERT_EQ(std::raise(c.signal), 0);
        EXPECT_EQ(QuitSignals::received(), c.signal);
        EXPECT_EQ(QuitSignals::ExitCode(), c.exitCode);
        QuitSignals::Release();
        EXPECT_EQ(QuitSignals::received(), 0);
    }
}

TEST_F(QuitSignalsTest, ASignalThatCameIgnoredIsTakenAndIgnoredAgainAfterRelease) {
    struct sigaction ignore {}, before {}, after {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(sigaction(SIGINT, &ignore, &before), 0);

    QuitSignals::Catch();
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_EQ(QuitSignals::received(), SIGINT) << "a game started in the background from a script must stop too";
    QuitSignals::Release();
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    // Undoes the test's own SIG_IGN, which Release has just put back.
    sigaction(SIGINT, &before, nullptr);
}

// The statement runs in a child process. _exit(0) is reached only if the second signal doesn't end
// it, and then the test fails.
TEST(QuitSignalsDeathTest, ASecondSignalEndsTheProcessAsWithoutTheHandler) {
    EXPECT_EXIT(
        {
            QuitSignals::Catch();
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            _exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

} // namespace
} // namespace korvath

/*
 * Checks that a data folder has one lock holder at a time, within a process and across processes,
 * and that a refusal gives a reason. The last test forks a child that takes the lock, then kills
 * it to see the lock come free.
 */
#include "engine/platform/DataFolderLock.h"
#include "engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(DataFolderLock, OneHolderPerFolder) {
    TempFolder folder;
    TempFolder otherFolder;
    Engine::DataFolderLock first;
    ASSERT_TRUE(first.TryLock(folder.Path()));
    // Even a second lock object in the same process is refused.
    Engine::DataFolderLock second;
    std::string reason;
    EXPECT_FALSE(second.TryLock(folder.Path(), &reason));
    EXPECT_EQ(reason, "the game is already running with the data folder " + folder.Path().string());
    EXPECT_FALSE(second.IsLocked());

    Engine::DataFolderLock elsewhere;
    EXPECT_TRUE(elsewhere.TryLock(otherFolder.Path()));

    first.Unlock();
    EXPECT_TRUE(second.TryLock(folder.Path()));
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileSaysSo) {
    TempFolder folder;
    Engine::DataFolderLock lock;
    std::string reason;
    // TryLock does not create a missing folder; it fails and says why.
    EXPECT_FALSE(lock.TryLock(folder / "missing", &reason));
    EXPECT_NE(reason.find("cannot create the lock file"), std::string::npos) << reason;
}

// The system drops the lock of a killed holder: no stale lock after a SIGKILL.
TEST(DataFolderLock, AKilledHolderLeavesNoStaleLock) {
    TempFolder folder;
    // The child writes one byte after its attempt, and the parent's read blocks until then, so the
    // parent cannot try the lock too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Engine::DataFolderLock lock;
        const char signal = lock.TryLock(folder.Path()) ? 'y' : 'n';
        (void)!::write(ready[1], &signal, 1);
        // Keeps the lock held and stops the child from returning into the test runner.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(signal, 'y');

    Engine::DataFolderLock lock;
    EXPECT_FALSE(lock.TryLock(folder.Path()));
    ::kill(child, SIGKILL);
    // kill only sends the signal. Waiting for the child makes sure it has ended before the lock is
    // tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(lock.TryLock(folder.Path()));
}

} // namespace

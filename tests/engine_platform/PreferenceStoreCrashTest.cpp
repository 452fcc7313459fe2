// Crash safety and two running copies. The runner re-executes itself as the writer process: when
// GIN_PREFS_CHILD is set, a static initialiser runs the writer loop before GoogleTest starts.
#include "engine/platform/PreferenceStore.h"
#include "engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kReportFd = 3;

std::string Payload(std::int64_t value) {
    // Large enough that the WAL fills and checkpoints run while the writer is being killed.
    const std::string unit = std::to_string(value) + ";";
    std::string text;
    while (text.size() < 3000) text += unit;
    return text;
}

void Report(std::int64_t value) {
    const char* data = reinterpret_cast<const char*>(&value);
    std::size_t left = sizeof value;
    while (left > 0) {
        const ssize_t n = ::write(kReportFd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(3);
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Writes increasing values until killed; reports each value once it is committed.
[[noreturn]] void RunKillWriter(const char* path) {
    Engine::PreferenceStore store;
    if (!store.Open(path)) ::_exit(2);
    for (std::int64_t value = store.GetInt("Counter", 0) + 1;; ++value) {
        // The counter and its payload in one transaction; the mirror autocommitted after it.
        const bool committed = store.Transact([&] {
            store.SetInt("Counter", static_cast<int>(value));
            store.SetString("Payload", Payload(value));
        });
        if (!committed || !store.SetInt("Mirror", static_cast<int>(value))) ::_exit(4);
        Report(value);
    }
}

// One of two copies running at once: increments a shared counter and writes its own keys.
[[noreturn]] void RunContendingWriter(const char* path, const char* name) {
    Engine::PreferenceStore store;
    if (!store.Open(path)) ::_exit(2);
    for (int i = 0; i < 200; ++i) {
        const bool ok = store.Transact([&] { store.SetInt("Shared", store.GetInt("Shared") + 1); });
        if (!ok || !store.SetString(std::string(name) + std::to_string(i), Payload(i))) ::_exit(4);
    }
    store.Close();
    ::_exit(0);
}

const bool kChildDispatched = [] {
    const char* mode = std::getenv("GIN_PREFS_CHILD");
    if (!mode) return false;
    const char* path = std::getenv("GIN_PREFS_PATH");
    if (!path) ::_exit(2);
    if (std::strcmp(mode, "kill") == 0) RunKillWriter(path);
    if (std::strcmp(mode, "contend") == 0) RunContendingWriter(path, std::getenv("GIN_PREFS_NAME"));
    ::_exit(2);
}();

struct Child {
    pid_t Pid = -1;
    int ReadFd = -1;
};

Child Spawn(const std::string& mode, const std::filesystem::path& db, const std::string& name = "") {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);  // dup2 drops close-on-exec

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GIN_PREFS_", 10) != 0) env.emplace_back(*e);
    env.push_back("GIN_PREFS_CHILD=" + mode);
    env.push_back("GIN_PREFS_PATH=" + db.string());
    env.push_back("GIN_PREFS_NAME=" + name);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};

    Child child;
    const int rc = ::posix_spawn(&child.Pid, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return {};
    }
    child.ReadFd = fds[0];
    return child;
}

// Reads reported values; stops after `count` (or at end of the pipe). Returns the last one, 0 for none.
std::int64_t ReadReports(int fd, long count, long* seen = nullptr) {
    std::int64_t last = 0;
    long n = 0;
    std::int64_t value = 0;
    std::size_t have = 0;
    while (count < 0 || n < count) {
        const ssize_t got = ::read(fd, reinterpret_cast<char*>(&value) + have, sizeof value - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        have += static_cast<std::size_t>(got);
        if (have == sizeof value) {
            last = value;
            have = 0;
            ++n;
        }
    }
    if (seen) *seen = n;
    return last;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::string IntegrityCheck(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return verdict;
}

TEST(PreferenceStoreCrash, EveryReportedCommitSurvivesSigkillAtRandomMoments) {
    TempFolder folder;
    const auto db = folder / "prefs.sqlite3";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::int64_t committed = 0;

    constexpr int kKills = 40;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        Child child = Spawn("kill", db);
        ASSERT_GT(child.Pid, 0);
        // Some kills land while the writer is still opening (recovery, schema); most mid-stream.
        const long wanted = std::uniform_int_distribution<long>(0, 4)(random) == 0
                                ? 0
                                : std::uniform_int_distribution<long>(1, 250)(random);
        long seen = 0;
        std::int64_t last = ReadReports(child.ReadFd, wanted, &seen);
        ::kill(child.Pid, SIGKILL);
        long more = 0;
        const std::int64_t tail = ReadReports(child.ReadFd, -1, &more);  // reports already in the pipe
        if (more > 0) last = tail;
        ::close(child.ReadFd);
        const int status = WaitFor(child.Pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended on its own, status " << status << " after " << seen << " reports";
        if (seen + more > 0) committed = last;

        if (!std::filesystem::exists(db)) {
            // Killed before it created the file: then it cannot have reported anything either.
            ASSERT_EQ(committed, 0);
            continue;
        }
        ASSERT_EQ(IntegrityCheck(db), "ok");
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(db)) << store.FailureReason();
        const int counter = store.GetInt("Counter", 0);
        // The writer may have committed one value past its last report before it died.
        EXPECT_GE(counter, committed);
        EXPECT_LE(counter, committed + 1);
        if (counter > 0) {
            EXPECT_EQ(store.GetString("Payload"), Payload(counter)) << "half a transaction survived";
            const int mirror = store.GetInt("Mirror", 0);
            EXPECT_TRUE(mirror == counter || mirror == counter - 1) << mirror << " vs " << counter;
        }
        committed = counter;
    }
    EXPECT_GT(committed, 0);
}

TEST(PreferenceStoreCrash, TwoRunningCopiesShareTheFileWithoutLosingWrites) {
    TempFolder folder;
    const auto db = folder / "prefs.sqlite3";
    Child a = Spawn("contend", db, "a");
    Child b = Spawn("contend", db, "b");
    ASSERT_GT(a.Pid, 0);
    ASSERT_GT(b.Pid, 0);
    const int statusA = WaitFor(a.Pid);
    const int statusB = WaitFor(b.Pid);
    ::close(a.ReadFd);
    ::close(b.ReadFd);
    ASSERT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0) << statusA;
    ASSERT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0) << statusB;

    ASSERT_EQ(IntegrityCheck(db), "ok");
    Engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(db)) << store.FailureReason();
    EXPECT_EQ(store.GetInt("Shared"), 400);  // no lost update between the copies
    for (const char* name : {"a", "b"}) {
        EXPECT_EQ(store.GetString(std::string(name) + "0"), Payload(0));
        EXPECT_EQ(store.GetString(std::string(name) + "199"), Payload(199));
    }
}

} // namespace

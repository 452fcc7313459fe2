// The autoplay program killed with SIGKILL at random moments: each start resumes the saved game in its
// saved state (or starts a new one when nothing resumable was saved), and every save stays consistent.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "flow/LaunchGameState.h"
#include "flow/SavedGameCheck.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "storage/GameRepository.h"
#include "storage/PlayerPrefsGameStorage.h"

extern char** environ;

namespace CorvaneLab {
namespace {

const std::filesystem::path Program = std::filesystem::path(GIN_BINARY_DIR) / "gin-rummy";

struct Child {
    pid_t Pid = -1;
    int Err = -1; // the child's log lines
};

Child Spawn(const std::filesystem::path& dataDir, int games, int seed, bool keepStdout) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    if (keepStdout) posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {Program.string(), "--headless", "--autoplay",  "--games", std::to_string(games),
                                     "--seed",         std::to_string(seed), "--data-dir", dataDir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Child child;
    const int rc = ::posix_spawn(&child.Pid, Program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return {};
    }
    child.Err = fds[0];
    return child;
}

// Reads up to `count` lines (all when negative) into `lines`.
void ReadLines(int fd, long count, std::vector<std::string>& lines, std::string& partial) {
    char buffer[4096];
    long read = 0;
    while (count < 0 || read < count) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n') {
                lines.push_back(partial);
                partial.clear();
                ++read;
            } else {
                partial += buffer[i];
            }
        }
    }
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

struct Saved {
    bool Resumable = false;
    std::string Expected; // the resume line the next start must log
};

Saved ReadSaved(const std::filesystem::path& dataDir, std::string& problem) {
    Saved saved;
    Engine::PreferenceStore store;
    if (!store.Open(dataDir / "preferences.sqlite3")) {
        problem = "the store cannot be opened: " + store.FailureReason();
        return saved;
    }
    PlayerPrefsGameStorage storage(store);
    GameRepository repository(storage);
    const std::optional<GameSave> save = repository.GetGameSave();
    const std::optional<StateNames> state = repository.GetLastState();
    if (!save) return saved;
    GameSettings settings = GameSettings::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets/game_settings.json");
    problem = SavedGameCheck::Check(*save, settings);
    saved.Resumable = state && LaunchGameState::IsResumableState(*state) && !save->IsGameFinished(settings);
    if (saved.Resumable)
        saved.Expected = "Resuming the saved game in " + std::string(StateNamesName(*state)) + ": round " +
                         std::to_string(save->RoundNumber) + ", turn " + std::to_string(save->TurnNumber);
    return saved;
}

TEST(AutoplayKill, EveryStartAfterASigkillResumesTheSavedGame) {
    if (!std::filesystem::exists(Program)) GTEST_SKIP() << "build gin-rummy first";
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("gin-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    Saved saved;
    int resumes = 0;
    constexpr int Kills = 6;
    for (int round = 0; round < Kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        Child child = Spawn(dataDir, 100000, static_cast<int>(random() % 1000), false);
        ASSERT_GT(child.Pid, 0);
        std::vector<std::string> lines;
        std::string partial;
        // A kill lands at any point of the log: at start-up, mid-turn, mid-save.
        ReadLines(child.Err, std::uniform_int_distribution<long>(1, 200)(random), lines, partial);
        ::kill(child.Pid, SIGKILL);
        ReadLines(child.Err, -1, lines, partial);
        ::close(child.Err);
        const int status = WaitFor(child.Pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "autoplay ended on its own: " << (lines.empty() ? partial : lines.back());

        // This start resumed what the previous kill left.
        bool logged = false;
        for (const std::string& line : lines) logged = logged || line.find(saved.Expected) != std::string::npos;
        if (saved.Resumable) {
            EXPECT_TRUE(logged) << "expected: " << saved.Expected;
            ++resumes;
        }
        for (const std::string& line : lines) {
            if (!saved.Resumable) {
                EXPECT_EQ(line.find("Resuming the saved game"), std::string::npos) << line;
            }
            if (line.find("Resuming the saved game") != std::string::npos) break;
        }

        std::string problem;
        saved = ReadSaved(dataDir, problem);
        ASSERT_EQ(problem, "");
    }

    Child last = Spawn(dataDir, 1, 5, true);
    ASSERT_GT(last.Pid, 0);
    std::vector<std::string> lines;
    std::string partial;
    ReadLines(last.Err, -1, lines, partial);
    ::close(last.Err);
    const int status = WaitFor(last.Pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (lines.empty() ? partial : lines.back());
    ASSERT_FALSE(lines.empty());
    const std::string& summary = lines.back();
    EXPECT_EQ(summary.rfind("autoplay: games=1 ", 0), 0u) << summary;
    EXPECT_NE(summary.find(saved.Resumable ? "resumed=yes" : "resumed=no"), std::string::npos) << summary;
    EXPECT_GT(resumes, 0) << "no kill landed in a resumable game";
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace CorvaneLab

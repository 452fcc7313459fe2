// The autoplay program killed with SIGKILL at random moments: each start resumes the saved game in its
// saved state (or starts a new one when nothing resumable was saved), and every save stays consistent.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "flow/LaunchGameState.h"
#include "rules/SavedGameCheck.h"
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
    int Out = -1; // the child's standard output
};

// capture: the output comes back through a pipe (read it before waiting); otherwise it is dropped, so
// a long run never blocks on a full pipe.
Child Spawn(const std::filesystem::path& dataDir, int games, int seed, bool capture) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (capture) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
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
    child.Out = fds[0];
    return child;
}

// Everything left to read on the child's output (after it ended or was killed).
std::vector<std::string> ReadAll(int fd) {
    std::vector<std::string> lines(1);
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n') lines.emplace_back();
            else lines.back() += buffer[i];
        }
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// The complete lines the log file gained since `offset`.
void ReadNewLogLines(const std::filesystem::path& file, std::uintmax_t& offset, std::vector<std::string>& lines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    in.seekg(static_cast<std::streamoff>(offset));
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break; // a line still being written
        offset += line.size() + 1;
        lines.push_back(line);
    }
}

// Waits, woken by changes of the data folder, until the log has `count` more state changes or the
// child has ended. Returns the log lines seen.
std::vector<std::string> WaitForStateChanges(const std::filesystem::path& dataDir, std::uintmax_t& offset, long count,
                                             pid_t pid) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    std::filesystem::create_directories(dataDir);
    ::inotify_add_watch(watch, dataDir.c_str(), IN_MODIFY | IN_CREATE);
    std::vector<std::string> lines;
    long changes = 0;
    while (changes < count) {
        const std::size_t before = lines.size();
        ReadNewLogLines(dataDir / "gin-rummy.log", offset, lines);
        for (std::size_t i = before; i < lines.size(); ++i)
            changes += lines[i].find("Entering new game state") != std::string::npos;
        if (changes >= count) break;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            // Ended on its own; keep the status for the caller's check by re-raising it.
            ::close(watch);
            lines.push_back(WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status)) : "died");
            return lines;
        }
        pollfd events{watch, POLLIN, 0};
        if (::poll(&events, 1, 1000) > 0) {
            char buffer[4096];
            [[maybe_unused]] const ssize_t drained = ::read(watch, buffer, sizeof buffer);
        }
    }
    ::close(watch);
    return lines;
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
    // A finished game resumes only to show its game result, when it was left before that.
    std::optional<StateNames> resumeIn = state;
    if (state && save->IsGameFinished(settings))
        resumeIn = !save->GameAbandoned && (*state == StateNames::RoundResult || *state == StateNames::GameResult)
                       ? std::optional<StateNames>(StateNames::GameResult)
                       : std::nullopt;
    saved.Resumable = resumeIn && LaunchGameState::IsResumableState(*resumeIn);
    if (saved.Resumable)
        saved.Expected = "Resuming the saved game in " + std::string(StateNamesName(*resumeIn)) + ": round " +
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
    std::uintmax_t offset = 0;
    constexpr int Kills = 6;
    for (int round = 0; round < Kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        Child child = Spawn(dataDir, 100000, static_cast<int>(random() % 1000), false);
        ASSERT_GT(child.Pid, 0);
        // A kill lands at any point of the play: at start-up, mid-turn, mid-save.
        std::vector<std::string> lines =
            WaitForStateChanges(dataDir, offset, std::uniform_int_distribution<long>(1, 200)(random), child.Pid);
        ::kill(child.Pid, SIGKILL);
        const int status = WaitFor(child.Pid);
        ::close(child.Out);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "autoplay ended on its own: " << (lines.empty() ? std::string("(no log)") : lines.back());
        ReadNewLogLines(dataDir / "gin-rummy.log", offset, lines);

        // This start resumed what the previous kill left, and only then. A kill during the launch itself
        // (before the start decided) leaves nothing to check here; the save it found is checked again on
        // the next start.
        bool logged = false, resumedAtAll = false, decided = false;
        for (const std::string& line : lines) {
            logged = logged || (saved.Resumable && line.find(saved.Expected) != std::string::npos);
            resumedAtAll = resumedAtAll || line.find("Resuming the saved game") != std::string::npos;
            decided = decided || resumedAtAll ||
                      (line.find("Entering new game state") != std::string::npos &&
                       line.find("state: LoadingScreen") == std::string::npos &&
                       line.find("state: LaunchGame") == std::string::npos);
        }
        if (decided && saved.Resumable) {
            EXPECT_TRUE(logged) << "expected: " << saved.Expected;
            ++resumes;
        } else if (decided) {
            EXPECT_FALSE(resumedAtAll);
        }

        std::string problem;
        saved = ReadSaved(dataDir, problem);
        ASSERT_EQ(problem, "");
    }

    Child last = Spawn(dataDir, 1, 5, true);
    ASSERT_GT(last.Pid, 0);
    const std::vector<std::string> output = ReadAll(last.Out);
    ::close(last.Out);
    const int status = WaitFor(last.Pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (output.empty() ? "(no output)" : output.back());
    ASSERT_FALSE(output.empty());
    const std::string& summary = output.back();
    EXPECT_EQ(summary.rfind("autoplay: games=1 ", 0), 0u) << summary;
    EXPECT_NE(summary.find(saved.Resumable ? "resumed=yes" : "resumed=no"), std::string::npos) << summary;
    EXPECT_GT(resumes, 0) << "no kill landed in a resumable game";
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace CorvaneLab

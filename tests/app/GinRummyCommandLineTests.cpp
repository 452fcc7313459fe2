#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Version.h"
#include "engine/platform/DataFolderLock.h"

namespace {

struct RunResult {
    int ExitCode = -1;
    std::string Output; // stdout and stderr
};

// Runs a shell command line, collecting its output and exit code.
RunResult RunCommand(const std::string& command) {
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) result.Output += buffer.data();
    const int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs the built game binary with arguments (no shell quoting issues: arguments are simple here),
// optionally with environment assignments in front.
RunResult RunGame(const std::string& arguments, const std::string& environment = {}) {
    return RunCommand(environment + " " + std::string(GIN_BINARY_DIR) + "/gin-rummy " + arguments + " 2>&1");
}

class GinRummyBinary : public ::testing::Test {
protected:
    void SetUp() override {
        _dataDir = std::filesystem::temp_directory_path() /
                   ("gin-app-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(_dataDir); }
    std::string DataDir() const { return _dataDir.string(); }
    std::filesystem::path _dataDir;
};

} // namespace

TEST_F(GinRummyBinary, HelpAndVersion) {
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* option : {"--headless", "--frames N", "--seconds S", "--data-dir DIR", "--seed N", "--version"}) {
        EXPECT_NE(help.Output.find(option), std::string::npos) << option;
    }
    RunResult version = RunGame("--version");
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Output, std::string("gin-rummy ") + GIN_VERSION + "\n");
}

TEST_F(GinRummyBinary, BadCommandLinesGiveOneErrorLineAndExitCode2) {
    const std::vector<std::string> bad = {"--bogus",     "--frames",   "--frames ten", "--frames -3",
                                          "--seconds nan", "--seed 12x", "--help=yes",   "stray",
                                          "--frames 5 --seconds 1", "--data-dir", "--frames=2.5",
                                          "--size 800", "--size 10x10", "--size 800x-600", "--size 99999x600", "--size x600",
                                          // a value given twice (the last one silently won), insets that
                                          // are not four numbers, and run limits autoplay ignores
                                          "--seed 1 --seed 2", "--headless --headless", "--headless --safe-area 1/2/x",
                                          "--safe-area 1/2/3", "--safe-area 1/2/3/-4",
                                          "--headless --autoplay --seconds 5", "--headless --autoplay --frames 9"};
    for (const auto& args : bad) {
        RunResult r = RunGame(args);
        EXPECT_EQ(r.ExitCode, 2) << args;
        EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1) << args << ": " << r.Output;
        EXPECT_EQ(r.Output.rfind("gin-rummy: ", 0), 0u) << r.Output;
    }
}

TEST_F(GinRummyBinary, ShortHeadlessRunExitsCleanlyAndUsesTheDataFolder) {
    RunResult frames = RunGame("--headless --frames 30 --seed 7 --data-dir " + DataDir());
    EXPECT_EQ(frames.ExitCode, 0) << frames.Output;
    EXPECT_TRUE(std::filesystem::exists(_dataDir / "preferences.sqlite3"));
    RunResult seconds = RunGame("--headless --seconds 0.5 --data-dir=" + DataDir());
    EXPECT_EQ(seconds.ExitCode, 0) << seconds.Output;
}

// --size gives the headless picture its size (the window's, in a window).
TEST_F(GinRummyBinary, SizeSetsThePictureOfAHeadlessScreenshot) {
    const auto shot = _dataDir / "shot.png";
    RunResult r = RunGame("--headless --size 800x600 --safe-area 20/20/40/40 --screenshot " + shot.string() +
                          " --at 0.5 --data-dir " + (_dataDir / "data").string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    std::ifstream png(shot, std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_TRUE(png.good());
    const auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(be32(16), 800);  // IHDR width
    EXPECT_EQ(be32(20), 600);  // and height
}

TEST_F(GinRummyBinary, AnUnusableDataFolderFailsWithTheReason) {
    std::filesystem::create_directories(_dataDir);
    const auto blocker = _dataDir / "file";
    FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    RunResult r = RunGame("--headless --frames 1 --data-dir " + blocker.string());
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Output.find("gin-rummy: "), std::string::npos) << r.Output;
}

TEST_F(GinRummyBinary, MalformedEngineSettingsAreLoggedAndSkipped) {
    const auto assets = _dataDir / "assets";
    std::filesystem::create_directories(assets);
    FILE* f = std::fopen((assets / "engine_settings.json").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(R"({"DefaultEase": "Wobbly", "FrameRate": "fast", "HeadlessSeconds": 0.25})", f);
    std::fclose(f);
    RunResult r = RunGame("--headless --data-dir " + (_dataDir / "data").string(),
                          "GIN_ASSETS_DIR=" + assets.string());
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("Entry DefaultEase names no ease"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("Entry FrameRate is not a number"), std::string::npos) << r.Output;
}

// Without its assets the game would run on built-in defaults (keys for texts, no levels): a program
// that finds none, outside its build folder and with none beside it, stops with one line instead.
TEST_F(GinRummyBinary, AProgramThatFindsNoAssetsStopsWithOneLine) {
    const auto lonely = _dataDir / "elsewhere";
    std::filesystem::create_directories(lonely);
    std::error_code ec;
    std::filesystem::create_hard_link(std::string(GIN_BINARY_DIR) + "/gin-rummy", lonely / "gin-rummy", ec);
    if (ec) std::filesystem::copy_file(std::string(GIN_BINARY_DIR) + "/gin-rummy", lonely / "gin-rummy");
    const std::string data = " --headless --frames 1 --data-dir " + (_dataDir / "data").string() + " 2>&1";
    for (const auto& [command, names] : std::vector<std::pair<std::string, std::string>>{
             {(lonely / "gin-rummy").string() + data, (lonely / "assets").string()},
             {"GIN_ASSETS_DIR=" + (_dataDir / "none").string() + " " + (lonely / "gin-rummy").string() + data,
              (_dataDir / "none").string()}}) {
        const RunResult r = RunCommand(command);
        EXPECT_EQ(r.ExitCode, 1) << command;
        EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1) << r.Output;
        EXPECT_NE(r.Output.find("no data assets found"), std::string::npos) << r.Output;
        EXPECT_NE(r.Output.find(names), std::string::npos) << r.Output;
        EXPECT_NE(r.Output.find("GIN_ASSETS_DIR"), std::string::npos) << r.Output;
    }
}

// Online games are played through the real flow and controller; their points add up (the binary
// checks each game's reward against its tier), and the game against the computer that was in progress
// when the first online game started is what the next start resumes: no online game survives.
TEST_F(GinRummyBinary, OnlineAutoplayBooksTierRewardsAndLeavesTheSavedGame) {
    RunResult online = RunGame("--headless --autoplay --online --games 2 --seed 5 --data-dir " + DataDir());
    ASSERT_EQ(online.ExitCode, 0) << online.Output;
    EXPECT_NE(online.Output.find("autoplay: games=2 "), std::string::npos) << online.Output;
    EXPECT_NE(online.Output.find(" points="), std::string::npos) << online.Output;
    EXPECT_NE(online.Output.find(" tier=bronze\n"), std::string::npos) << online.Output;

    RunResult next = RunGame("--headless --autoplay --games 1 --seed 5 --data-dir " + DataDir());
    ASSERT_EQ(next.ExitCode, 0) << next.Output;
    EXPECT_NE(next.Output.find("resumed=yes"), std::string::npos) << next.Output;

    EXPECT_EQ(RunGame("--headless --online").ExitCode, 2);
}

// One running copy per data folder: a second one leaves the first's files alone and says why in one
// line; another folder, or the same one once the first is gone, starts as usual.
TEST_F(GinRummyBinary, ASecondCopyOnTheSameDataFolderExitsWithOneLine) {
    std::filesystem::create_directories(_dataDir);
    {
        Engine::DataFolderLock running;
        ASSERT_TRUE(running.TryLock(_dataDir));
        RunResult second = RunGame("--headless --frames 1 --data-dir " + DataDir());
        EXPECT_EQ(second.ExitCode, 1);
        EXPECT_EQ(second.Output, "gin-rummy: the game is already running with the data folder " + DataDir() + "\n");
        EXPECT_FALSE(std::filesystem::exists(_dataDir / "preferences.sqlite3"));
        EXPECT_FALSE(std::filesystem::exists(_dataDir / "gin-rummy.log"));

        const std::filesystem::path other = _dataDir / "other";
        RunResult elsewhere = RunGame("--headless --autoplay --games 1 --seed 3 --data-dir " + other.string());
        EXPECT_EQ(elsewhere.ExitCode, 0) << elsewhere.Output;
    }
    RunResult after = RunGame("--headless --frames 1 --data-dir " + DataDir());
    EXPECT_EQ(after.ExitCode, 0) << after.Output;
}

// A damaged preference file of ours no longer stops the game: it is kept aside, the game starts afresh
// and says so in one line (and in the log). What is not ours is refused, also in one line.
TEST_F(GinRummyBinary, ADamagedPreferenceFileIsKeptAsideAndTheGameStarts) {
    std::filesystem::create_directories(_dataDir);
    const std::string garbage = std::string(5000, '\x5a') + "not a database";
    {
        std::FILE* f = std::fopen((_dataDir / "preferences.sqlite3").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(garbage.data(), 1, garbage.size(), f);
        std::fclose(f);
    }
    RunResult r = RunGame("--headless --frames 5 --data-dir " + DataDir());
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1) << r.Output;
    EXPECT_EQ(r.Output.rfind("gin-rummy: the preferences were damaged; they are kept as " + DataDir() +
                                 "/preferences.sqlite3.damaged-",
                             0),
              0u)
        << r.Output;
    std::filesystem::path kept;
    for (const auto& entry : std::filesystem::directory_iterator(_dataDir))
        if (entry.path().filename().string().rfind("preferences.sqlite3.damaged-", 0) == 0) kept = entry.path();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(std::filesystem::file_size(kept), garbage.size());
    std::ifstream log(_dataDir / "gin-rummy.log");
    const std::string logText((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(logText.find("[Warning] preference store " + (_dataDir / "preferences.sqlite3").string() +
                           " was damaged"),
              std::string::npos);

    // The next start finds a sound store and says nothing.
    RunResult again = RunGame("--headless --frames 5 --data-dir " + DataDir());
    EXPECT_EQ(again.ExitCode, 0);
    EXPECT_EQ(again.Output, "");
}

// What stands in the store's place (here a folder) would stop every start: it is moved aside like a
// damaged file, with one line, and the game starts afresh.
TEST_F(GinRummyBinary, AFolderInThePreferenceFilesPlaceIsMovedAsideInOneLine) {
    std::filesystem::create_directories(_dataDir / "preferences.sqlite3");
    RunResult r = RunGame("--headless --frames 1 --data-dir " + DataDir());
    EXPECT_EQ(r.ExitCode, 0);
    const std::string prefix = "gin-rummy: the preferences were damaged; they are kept as " +
                               (_dataDir / "preferences.sqlite3.damaged-").string();
    EXPECT_EQ(r.Output.rfind(prefix, 0), 0u) << r.Output;
    EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(_dataDir / "preferences.sqlite3"));
    int folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_dataDir))
        folders += entry.is_directory() && entry.path().filename().string().rfind("preferences.sqlite3.damaged-", 0) == 0;
    EXPECT_EQ(folders, 1);
}

// A disk that fills during play (a file size limit stands in for it): autoplay stops with a line that
// names the save that could not be written, and exits non-zero.
TEST_F(GinRummyBinary, AutoplayOnAFullDiskExitsNamingTheFailedSave) {
    // A first start makes the store; then no file may grow past 100 KB (the store's index alone is 32 KB).
    ASSERT_EQ(RunGame("--headless --frames 5 --data-dir " + DataDir()).ExitCode, 0);
    RunResult r = RunGame("--headless --autoplay --games 3 --seed 3 --data-dir " + DataDir(), "trap '' XFSZ; ulimit -f 200;");
    EXPECT_EQ(r.ExitCode, 1) << r.Output;
    EXPECT_NE(r.Output.find("gin-rummy: autoplay: the save at "), std::string::npos) << r.Output;
    // The keys of the failed save, after any other key written since the last good save (a fresh data
    // folder plays the tutorial, whose stage is stored on the same move).
    EXPECT_NE(r.Output.find("could not be written ("), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("LastStateKey, GameSaveKey"), std::string::npos) << r.Output;
}

// A deal journal that cannot be written: autoplay stops with a line naming the file, and exits non-zero
// (it dealt round after round with no commitment and exited 0).
TEST_F(GinRummyBinary, AutoplayWithAnUnwritableDealJournalExitsNamingIt) {
    std::filesystem::create_directories(_dataDir / "deals.jsonl");  // a folder in its place
    RunResult r = RunGame("--headless --autoplay --games 2 --seed 3 --data-dir " + DataDir());
    EXPECT_EQ(r.ExitCode, 1) << r.Output;
    EXPECT_NE(r.Output.find("gin-rummy: autoplay: the deal journal " + (_dataDir / "deals.jsonl").string() +
                            " could not be written: Is a directory"),
              std::string::npos)
        << r.Output;
}

// A data folder whose last game ended on its result: autoplay closes that result and plays a game of
// its own (it counted the old one: games=1 rounds=0), and online autoplay goes on into online play
// (it stopped: "a game against the computer ended during online autoplay").
TEST_F(GinRummyBinary, AutoplayOverAFinishedGameClosesItsResultAndPlaysOn) {
    ASSERT_EQ(RunGame("--headless --autoplay --games 1 --seed 3 --data-dir " + DataDir()).ExitCode, 0);
    const std::filesystem::path copy = _dataDir.string() + "-online";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(_dataDir, copy, std::filesystem::copy_options::recursive);
    RunResult again = RunGame("--headless --autoplay --games 1 --seed 4 --data-dir " + DataDir());
    EXPECT_EQ(again.ExitCode, 0) << again.Output;
    EXPECT_NE(again.Output.find("autoplay: games=1 "), std::string::npos) << again.Output;
    EXPECT_EQ(again.Output.find(" rounds=0 "), std::string::npos) << again.Output;
    EXPECT_NE(again.Output.find("resumed=yes"), std::string::npos) << again.Output;
    RunResult online = RunGame("--headless --autoplay --online --games 1 --seed 4 --data-dir " + copy.string());
    std::filesystem::remove_all(copy);
    EXPECT_EQ(online.ExitCode, 0) << online.Output;
    EXPECT_NE(online.Output.find(" tier="), std::string::npos) << online.Output;
}

// `gin-rummy` (and so `make play`) on a machine without a display: one line saying so and how to run
// headless, exit 1 at once, instead of an invisible window that runs for ever.
TEST_F(GinRummyBinary, WithoutADisplayTheWindowedGameExitsWithOneLine) {
    const RunResult run =
        RunGame("--data-dir " + DataDir(), "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
    EXPECT_NE(run.Output.find("no display found"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("--headless"), std::string::npos) << run.Output;
}

// A window opened where there is no sound device (this machine, or any without one) keeps the
// terminal quiet: the sound libraries' probing is not echoed, the log file says what happened.
TEST_F(GinRummyBinary, TheTerminalStaysQuietWhateverTheSoundDevice) {
    const RunResult run = RunGame("--seconds 0.5 --data-dir " + DataDir(), "timeout 60 env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(run.Output, "");
}

// A fresh Debian 12 has neither git nor make: the README says to install them before its first
// command, and how long the first build takes.
TEST(Readme, SaysToInstallGitAndMakeFirstAndHowLongTheFirstBuildTakes) {
    std::ifstream file(std::filesystem::path(GIN_SOURCE_DIR) / "README.md");
    ASSERT_TRUE(file.good());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t install = text.find("apt-get install -y git make");
    const std::size_t firstMake = text.find("make play");
    ASSERT_NE(install, std::string::npos);
    ASSERT_NE(firstMake, std::string::npos);
    EXPECT_LT(install, firstMake);
    const std::size_t duration = text.find("minutes");
    EXPECT_NE(duration, std::string::npos);
    EXPECT_LT(duration, text.find("## Layout"));
}

TEST_F(GinRummyBinary, AKeyFileDrivesTheGameAndOneThatCannotBeReadIsNamed) {
    std::filesystem::create_directories(_dataDir);
    const std::filesystem::path good = _dataDir / "good.keys";
    std::ofstream(good) << "# the first frames: the consent question takes the keys\n0 Enter\n+0 Enter\n+0 Left\n";
    RunResult played =
        RunGame("--headless --frames 4 --seed 3 --keys " + good.string() + " --data-dir " + (_dataDir / "d").string());
    EXPECT_EQ(played.ExitCode, 0) << played.Output;

    const std::filesystem::path bad = _dataDir / "bad.keys";
    std::ofstream(bad) << "1 Left\n2 Hyper\n";
    RunResult r = RunGame("--headless --keys " + bad.string() + " --data-dir " + (_dataDir / "d").string());
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Output, "gin-rummy: --keys: " + bad.string() + ": line 2: \"Hyper\" is not a key name\n");
    RunResult missing = RunGame("--headless --keys " + (_dataDir / "none.keys").string() + " --data-dir " + (_dataDir / "d").string());
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_NE(missing.Output.find("cannot read"), std::string::npos) << missing.Output;
    EXPECT_EQ(RunGame("--headless --autoplay --keys " + good.string()).ExitCode, 2);
    // A folder is no keys file (it pressed nothing and exited 0).
    RunResult folder = RunGame("--headless --keys " + _dataDir.string() + " --data-dir " + (_dataDir / "d").string());
    EXPECT_EQ(folder.ExitCode, 1);
    EXPECT_EQ(folder.Output, "gin-rummy: --keys: " + _dataDir.string() + " is a folder, not a keys file\n");
}

#include "common/CommonLogger.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine_platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Engine::LogLevel;

namespace {

// Returns the lines without their line ends. A file that cannot be opened gives an empty list,
// which the size checks in the tests then catch.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Log, CommonLoggerFormatsNumberedPlaceholdersAtEachLevel) {
    Engine::LogCapture log(false);
    using CorvaneLab::CommonLogger;
    CommonLogger::Log("Entering new game state: {0}", "WaitForPlayer");
    CommonLogger::LogWarn("Could not set object value at key {0}: {1}", "GameSaveKey", "bad");
    // Placeholders go by number, not by position: {1} takes "first" although it is written before
    // {0}.
    CommonLogger::LogError("{1} before {0}", "second", "first");
    CommonLogger::LogException(std::runtime_error("Card 99 not defined"));
    // With no arguments the text is not treated as a format, so its braces survive.
    CommonLogger::Log("braces {kept} when there are no arguments");
    try {
        throw std::logic_error("rethrown");
    } catch (...) {
        // An exception_ptr is logged with the message of the exception it holds, just like an
        // exception passed directly.
        CommonLogger::LogException(std::current_exception());
    }

    const auto entries = log.Entries();
    // Must stop the test on a mismatch, because the loop below uses the entry index to read the
    // array of six expected values.
    ASSERT_EQ(entries.size(), 6u);
    const std::pair<LogLevel, std::string> expected[] = {
        {LogLevel::Info, "Entering new game state: WaitForPlayer"},
        {LogLevel::Warning, "Could not set object value at key GameSaveKey: bad"},
        {LogLevel::Error, "first before second"},
        {LogLevel::Exception, "Card 99 not defined"},
        {LogLevel::Info, "braces {kept} when there are no arguments"},
        {LogLevel::Exception, "rethrown"},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Level, expected[i].first) << i;
        EXPECT_EQ(entries[i].Message, expected[i].second) << i;
    }
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameSaveKey"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "GameSaveKey"));
}

TEST(Log, CapturesNestAndStopWhenDestroyed) {
    Engine::LogCapture outer(false);
    {
        // Both captures receive a message sent while they are alive. The inner one hides nothing
        // from the outer one, which therefore ends with two warnings.
        Engine::LogCapture inner(false);
        Engine::Log::Warning("both");
        EXPECT_EQ(inner.Count(), 1u);
    }
    Engine::Log::Warning("outer only");
    EXPECT_EQ(outer.Count(LogLevel::Warning), 2u);
    outer.Clear();
    EXPECT_EQ(outer.Count(), 0u);
}

// Lines from many threads reach the file whole, one per message, with time stamp and level.
TEST(Log, FileGetsWholeLinesFromManyThreads) {
    TempFolder folder;
    const auto file = folder / "game.log";
    std::string reason;
    ASSERT_TRUE(Engine::Log::SetFile(file, &reason)) << reason;
    EXPECT_EQ(Engine::Log::File(), file);
    // Keeps the 1600 lines below out of the test output.
    Engine::Log::SetStderrEnabled(false);
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Engine::Log::Write(i % 2 ? LogLevel::Warning : LogLevel::Info,
                                   "thread " + std::to_string(t) + " line " + std::to_string(i) + " " +
                                       std::string(100, 'x'));
        });
    // The threads must be finished before the file is closed, or their last lines would miss it.
    for (auto& thread : threads) thread.join();
    Engine::Log::SetStderrEnabled(true);
    Engine::Log::CloseFile();
    Engine::Log::Info("after close");  // must not reach the file

    const auto lines = ReadLines(file);
    // 8 threads times 200 lines gives 1600. A lost line, or the one written after closing, would
    // change the count.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    // Two messages mixed in one line would break the match, since the pattern covers the line from
    // time stamp to the last of the 100 filler letters. It allows one digit for the thread, so
    // kThreads can be at most 10.
    const std::regex shape(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \[(Info|Warning)\] thread \d line \d+ x{100})");
    for (const auto& line : lines) ASSERT_TRUE(std::regex_match(line, shape)) << line;
}

TEST(Log, ALargeOldLogIsRotatedWhenTheFileIsSet) {
    TempFolder folder;
    const auto file = folder / "game.log";
    std::ofstream(file) << std::string(5 * 1024 * 1024, 'o');
    ASSERT_TRUE(Engine::Log::SetFile(file));
    Engine::Log::SetStderrEnabled(false);
    Engine::Log::Info("fresh");
    Engine::Log::SetStderrEnabled(true);
    Engine::Log::CloseFile();
    // The old content moves to game.log.1 whole, and the new file starts with just the fresh line.
    EXPECT_EQ(std::filesystem::file_size(folder / "game.log.1"), 5u * 1024u * 1024u);
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[Info] fresh"), std::string::npos);
}

// A long run rotates as it goes: no file grows much past the rotation size, the last few are kept in
// order, and no line is lost between them.
TEST(Log, ALongRunRotatesWhileItWritesAndKeepsTheLastFewFiles) {
    TempFolder folder;
    const auto file = folder / "game.log";
    // Rotate at 2000 bytes and keep two old files beside the current one. This is set before the
    // file is opened and put back to the defaults at the end, as later tests share it.
    Engine::Log::SetRotation(2000, 2);
    ASSERT_TRUE(Engine::Log::SetFile(file));
    Engine::Log::SetStderrEnabled(false);
    constexpr int kLines = 200;  // about 12 kB: five rotations
    for (int i = 0; i < kLines; ++i) Engine::Log::Info("line " + std::to_string(i) + " " + std::string(20, 'x'));
    Engine::Log::SetStderrEnabled(true);
    Engine::Log::CloseFile();
    Engine::Log::SetRotation(Engine::Log::DefaultRotateBytes, Engine::Log::DefaultKeptFiles);

    EXPECT_FALSE(std::filesystem::exists(folder / "game.log.3"));
    std::vector<std::string> lines;
    // Oldest file first, so the collected lines are in the order they were written.
    for (const char* name : {"game.log.2", "game.log.1", "game.log"}) {
        ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
        // A line is about 60 bytes, so the 100 bytes above the limit leave room for a single line
        // that crosses it.
        EXPECT_LE(std::filesystem::file_size(folder / name), 2100u) << name;
        for (const std::string& line : ReadLines(folder / name)) lines.push_back(line);
    }
    // The two full files hold a little over 30 lines each, so more than 60 must remain.
    ASSERT_GT(lines.size(), 60u);
    const int first = kLines - static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_NE(lines[i].find("line " + std::to_string(first + static_cast<int>(i)) + " "), std::string::npos)
            << lines[i];
}

TEST(Log, AnUnwritableFileIsReportedAndTheSinkKeepsWorking) {
    TempFolder folder;
    Engine::LogCapture log(false);
    std::string reason;
    // SetFile does not create the missing parent folder. The failure is returned with a reason and
    // also logged as an error.
    EXPECT_FALSE(Engine::Log::SetFile(folder / "missing" / "game.log", &reason));
    EXPECT_NE(reason.find("missing"), std::string::npos) << reason;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open log file"));
    Engine::Log::Info("still logging");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "still logging"));
}

TEST(Log, DevBuildSwitchFollowsTheBuildOption) {
#if defined(GIN_DEV_DIAGNOSTICS) && GIN_DEV_DIAGNOSTICS
    EXPECT_TRUE(Engine::Log::IsDevBuild());
#else
    EXPECT_FALSE(Engine::Log::IsDevBuild());
#endif
    Engine::LogCapture log(false);
    // The macro must log in a dev build and do nothing otherwise, so the comparison holds for both
    // builds.
    GIN_DEV_LOG("diagnostic");
    EXPECT_EQ(log.Contains(LogLevel::Info, "diagnostic"), Engine::Log::IsDevBuild());
}

} // namespace

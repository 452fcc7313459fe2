/*
 * Tests the recorder that appends analytics events to a local file as lines of JSON. The tests
 * cover the fields of a line, the rotation at a size limit, and a recorder that is switched off or
 * cannot write. Each test works in its own temporary folder and reads the file back while the
 * recorder still exists, so events must reach the disk without waiting for its destruction.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/LogCapture.h"
#include "services/corvane/LocalAnalyticsRecorder.h"

using namespace Corvane;
namespace fs = std::filesystem;

namespace {

struct Recorder : ::testing::Test {
    fs::path Dir;
    void SetUp() override {
        // The test name keeps the tests' folders apart, and removing the folder first clears what
        // an interrupted run may have left.
        Dir = fs::temp_directory_path() / ("analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    static std::vector<nlohmann::json> Lines(const fs::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        // Parsing throws on a line that is not valid JSON, so a damaged or half-written line fails
        // the test.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

} // namespace

TEST_F(Recorder, EveryEventIsOneLineWithTimeServiceKindNameAndValue) {
    LocalAnalyticsRecorder recorder(Dir / "analytics.jsonl", true);
    // A fixed clock makes the time field predictable; without it the full line below could not be
    // compared.
    recorder.SetClock([] { return std::string("2026-12-24T23:58:07.123Z"); });
    recorder.LogScreen("session_start");
    recorder.AddDesignEvent("game_played:beginner:00:0001", 1.0f);
    recorder.LogEvent("menu", "button", "tap", 3);
    recorder.AddProgressionEvent(ProgressionStatus::Complete, "tier", "gold", "", 42);
    const auto lines = Lines(Dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    // Plain json sorts its keys, so this text is alphabetical whatever the order in the file. A
    // screen view has no value and stores null.
    EXPECT_EQ(lines[0].dump(), R"({"kind":"screen","name":"session_start","service":"web-analytics","time":"2026-12-24T23:58:07.123Z","value":null})");
    EXPECT_EQ(lines[1]["service"], "game-analytics");
    EXPECT_EQ(lines[1]["kind"], "design");
    EXPECT_EQ(lines[1]["value"], 1.0);
    EXPECT_EQ(lines[2]["category"], "button");
    EXPECT_EQ(lines[2]["action"], "tap");
    EXPECT_EQ(lines[2]["value"], 3);
    EXPECT_EQ(lines[3]["kind"], "progression");
    EXPECT_EQ(lines[3]["progression02"], "gold");
    EXPECT_EQ(lines[3]["value"], 42);
}

TEST_F(Recorder, TheFileIsRotatedBeforeItPassesItsLimit) {
    const fs::path file = Dir / "analytics.jsonl";
    {
        std::ofstream old(file);
        // 901 bytes with the newline, close to the limit of 1000 set below. The text is not JSON,
        // so reading the current file back would throw if it were still there.
        old << std::string(900, 'x') << "\n"; // left by an earlier run
    }
    LocalAnalyticsRecorder recorder(file, true, 1000);
    for (int i = 0; i < 40; ++i) recorder.AddDesignEvent("event_" + std::to_string(i), 1.0f);
    fs::path rotated = file;
    // Appends to the file name itself, giving analytics.jsonl.1; the slash operator would make a
    // path inside it.
    rotated += ".1";
    ASSERT_TRUE(fs::exists(rotated));
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(rotated), 1000u);
    const auto current = Lines(file);
    ASSERT_FALSE(current.empty());
    // The newest event must be in the current file, not in the rotated one.
    EXPECT_EQ(current.back()["name"], "event_39");
}

TEST_F(Recorder, SwitchedOffOrUnwritableRecordsNothingAndLogsOnce) {
    LocalAnalyticsRecorder off(Dir / "off.jsonl", false);
    off.LogScreen("session_start");
    // A recorder that is switched off does not even create its file.
    EXPECT_FALSE(fs::exists(Dir / "off.jsonl"));

    // A folder where the file should be cannot be written, whoever runs the test.
    Engine::LogCapture log(false);
    fs::create_directories(Dir / "analytics.jsonl");
    LocalAnalyticsRecorder blocked(Dir / "analytics.jsonl", true);
    for (int i = 0; i < 5; ++i) blocked.LogScreen("session_start");
    // Five failed writes produce one warning, so a full or locked disk does not flood the log.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Analytics are not recorded"));
}

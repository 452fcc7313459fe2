#include "services/corvane/LocalAnalyticsRecorder.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "common/CommonLogger.h"

namespace Corvane {
namespace {
constexpr const char* GameService = "game-analytics";
constexpr const char* WebService = "web-analytics";
} // namespace

LocalAnalyticsRecorder::LocalAnalyticsRecorder(std::filesystem::path file, bool enabled, std::uintmax_t maxBytes)
    : _file(std::move(file)), _enabled(enabled), _maxBytes(maxBytes), _clock(&LocalAnalyticsRecorder::NowUtc) {}

std::string LocalAnalyticsRecorder::NowUtc() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part within the second: a count ending in 58123 milliseconds
    // gives 123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The tm fields need shifting: tm_year counts from 1900 and tm_mon from 0, so 126 and 11 come
    // out as 2026-12.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
}

void LocalAnalyticsRecorder::Initialize(const std::string& buildVersion) {
    if (_enabled) CommonLogger::Log("Game analytics recorded locally to {0} (build {1})", _file.string(), buildVersion);
}

void LocalAnalyticsRecorder::AddDesignEvent(const std::string& eventName, float eventValue) {
    Write(GameService, "design", eventName, eventValue);
}

void LocalAnalyticsRecorder::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                                 const std::string& progression02, const std::string& progression03,
                                                 int score) {
    // The status is written as its number, so Complete becomes 2; changing the enum's values would
    // change the meaning of lines already recorded. The first progression text is also the line's
    // name.
    nlohmann::ordered_json extra = {{"status", static_cast<int>(status)},
                                    {"progression01", progression01},
                                    {"progression02", progression02},
                                    {"progression03", progression03}};
    Write(GameService, "progression", progression01, score, extra);
}

void LocalAnalyticsRecorder::Start(const WebTrackerSettings& settings) {
    if (_enabled)
        CommonLogger::Log("Web analytics tracker {0} for {1} {2} recorded locally", settings.TrackingCode,
                          settings.AppIdentifier, settings.AppVersion);
}

// The nullptr becomes a JSON null, so a screen line still has its "value" field.
void LocalAnalyticsRecorder::LogScreen(const std::string& page) { Write(WebService, "screen", page, nullptr); }

void LocalAnalyticsRecorder::LogEvent(const std::string& page, const std::string& category, const std::string& action,
                                      std::int64_t amount) {
    // The braces become a JSON object because each inner pair starts with a string.
    Write(WebService, "event", page, amount, {{"category", category}, {"action", action}});
}

void LocalAnalyticsRecorder::Write(const char* service, const char* kind, const std::string& name,
                                   nlohmann::ordered_json value, const nlohmann::ordered_json& extra) {
    if (!_enabled || _failed) return;
    // An ordered_json keeps the order of insertion, so lines begin with the time and end with the
    // extra fields. An extra field with one of these five names would replace the value set here.
    nlohmann::ordered_json line = {
        {"time", _clock()}, {"service", service}, {"kind", kind}, {"name", name}, {"value", std::move(value)}};
    for (const auto& [key, field] : extra.items()) line[key] = field;
    // Names come from game data: a byte that is not UTF-8 is replaced rather than failing the event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // The size passed on includes the line break, as does the amount added to _size below. Both
    // must count the same bytes or the limit drifts.
    if (!OpenForAppend(text.size())) return;
    _out << text;
    // Flushed for each line, so a write error shows in the stream's state right here and finished
    // lines do not wait in the buffer.
    _out.flush();
    if (!_out) return Fail("the write failed");
    _size += text.size();
}

// Leaves the file open with room for the next line, or returns false after calling Fail. With a
// limit of 1048576 and 1048500 bytes written, a line of 100 bytes would reach 1048600, so the file
// is rotated first.
bool LocalAnalyticsRecorder::OpenForAppend(std::uintmax_t nextLineBytes) {
    if (_out.is_open() && _size + nextLineBytes <= _maxBytes) return true;
    std::error_code error;
    if (!_out.is_open()) {
        // Lines from an earlier run count towards the limit. A file that does not exist yet
        // reports an error here, which is read as size 0.
        const std::uintmax_t existing = std::filesystem::file_size(_file, error);
        _size = error ? 0 : existing;
    }
    // The test for _size > 0 lets a line longer than the whole limit go into an empty file;
    // without it, empty files would be rotated for nothing.
    if (_size > 0 && _size + nextLineBytes > _maxBytes) {
        // Closing also makes is_open false, which leads to the open below creating a new file
        // under the old name.
        _out.close();
        std::filesystem::path rotated = _file;
        rotated += ".1";
        // Replaces an earlier ".1" file, so one older generation is kept and the two files
        // together stay near twice the limit.
        std::filesystem::rename(_file, rotated, error);
        if (error) {
            Fail("it could not be rotated: " + error.message());
            return false;
        }
        _size = 0;
    }
    if (!_out.is_open()) {
        _out.open(_file, std::ios::app | std::ios::binary);
        if (!_out) {
            Fail("it could not be opened");
            return false;
        }
    }
    return true;
}

// Write checks _failed first, so the warning appears once and later events are dropped without
// another attempt on the file.
void LocalAnalyticsRecorder::Fail(const std::string& reason) {
    _failed = true;
    _out.close();
    CommonLogger::LogWarn("Analytics are not recorded: {0} {1}", _file.string(), reason);
}

} // namespace Corvane

#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/corvane/IGameAnalyticsSdk.h"
#include "services/corvane/IWebAnalyticsTracker.h"

namespace Corvane {

// Both analytics services of the desktop in one: every event becomes a line of JSON in a local file
// (UTC time, service, kind, name, value and the event's other fields). Nothing is sent anywhere. The
// file is rotated to "<file>.1" before it would grow past MaxBytes. A file that cannot be written is
// logged once and the events are dropped; the game goes on.
class LocalAnalyticsRecorder : public IGameAnalyticsSdk, public IWebAnalyticsTracker {
public:
    static constexpr std::uintmax_t DefaultMaxBytes = 1024 * 1024;
    // "2026-12-24T23:58:07.123Z"
    using UtcClock = std::function<std::string()>;

    // Disabled: records nothing (--no-analytics).
    LocalAnalyticsRecorder(std::filesystem::path file, bool enabled, std::uintmax_t maxBytes = DefaultMaxBytes);
    void SetClock(UtcClock clock) { _clock = std::move(clock); }

    void Initialize(const std::string& buildVersion) override;
    void AddDesignEvent(const std::string& eventName, float eventValue) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03, int score) override;

    void Start(const WebTrackerSettings& settings) override;
    void LogScreen(const std::string& page) override;
    void LogEvent(const std::string& page, const std::string& category, const std::string& action,
                  std::int64_t amount) override;

    const std::filesystem::path& File() const { return _file; }
    bool Enabled() const { return _enabled; }
    static std::string NowUtc();

private:
    void Write(const char* service, const char* kind, const std::string& name, nlohmann::ordered_json value,
               const nlohmann::ordered_json& extra = nlohmann::ordered_json::object());
    bool OpenForAppend(std::uintmax_t nextLineBytes);
    void Fail(const std::string& reason);

    std::filesystem::path _file;
    bool _enabled;
    std::uintmax_t _maxBytes;
    UtcClock _clock;
    std::ofstream _out;
    std::uintmax_t _size = 0;
    bool _failed = false;
};

} // namespace Corvane

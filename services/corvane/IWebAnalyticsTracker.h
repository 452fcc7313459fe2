#pragma once
#include <cstdint>
#include <string>

namespace Corvane {

// How the web-analytics tracker is set up on first use.
struct WebTrackerSettings {
    std::string AppVersion;
    std::string AppIdentifier;
    std::string ProductName;
    std::string TrackingCode;
    bool AnonymizeIp = true;
    int DispatchPeriod = 5;
    int SampleFrequency = 100;
    int LogLevel = 1;
    int SessionTimeoutSeconds = 1800;
    bool AdvertisingIdEnabled = true;
};

// The web-analytics tracker: screen views and events.
class IWebAnalyticsTracker {
public:
    virtual ~IWebAnalyticsTracker() = default;
    virtual void Start(const WebTrackerSettings& settings) = 0;
    virtual void LogScreen(const std::string& page) = 0;
    virtual void LogEvent(const std::string& page, const std::string& category, const std::string& action,
                          std::int64_t amount) = 0;
};

} // namespace Corvane

#pragma once
#include <string>

namespace Corvane {

enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// The game-analytics service: named design events with a number, and progression events.
class IGameAnalyticsSdk {
public:
    virtual ~IGameAnalyticsSdk() = default;
    // Every build name of the service's settings becomes this version.
    virtual void Initialize(const std::string& buildVersion) = 0;
    virtual void AddDesignEvent(const std::string& eventName, float eventValue) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02, const std::string& progression03,
                                     int score) = 0;
};

} // namespace Corvane

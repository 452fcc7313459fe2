#pragma once
#include <cstdint>

namespace CorvaneLab {

// The game states' events that analytics records.
class IFlowAnalytics {
public:
    virtual ~IFlowAnalytics() = default;

    virtual void OnDifficultyChangedManually(std::int32_t fromLevel, std::int32_t toLevel) = 0;
    virtual void OnMultiplayerGameStarted() = 0;
    virtual void OnMultiplayerGameFinished(bool win) = 0;
};

} // namespace CorvaneLab

#pragma once
#include <cstdint>

namespace CorvaneLab {

// The statistics the game states count and read.
class IFlowStatistics {
public:
    virtual ~IFlowStatistics() = default;

    virtual void OnNewGameStarted(bool multiplayer) = 0;
    virtual std::int32_t GamesStarted() const = 0;
};

} // namespace CorvaneLab

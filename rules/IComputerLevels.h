#pragma once
#include <cstdint>

namespace CorvaneLab {

// Seam to the computer player's levels: the level a new game records, and the automatic level choice
// told about each finished game. This base records level 0 and changes nothing.
class IComputerLevels {
public:
    virtual ~IComputerLevels() = default;
    virtual std::int32_t GetAILevel(bool /*multiplayer*/) { return 0; }
    // Called after the statistics have counted the game and after the analytics event.
    virtual void OnGameFinished() {}

    static IComputerLevels& Fixed() {
        static IComputerLevels instance;
        return instance;
    }
};

} // namespace CorvaneLab

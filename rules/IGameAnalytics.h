#pragma once

namespace CorvaneLab {

class GameSave;

// Seam to analytics for the game-finished event (sent after the statistics counted the game, before
// the level choice hears of it). This base sends nothing.
class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void OnGameFinished(const GameSave& /*gameSave*/) {}

    static IGameAnalytics& None() {
        static IGameAnalytics instance;
        return instance;
    }
};

} // namespace CorvaneLab

#include "storage/GameRepository.h"

#include "common/CommonLogger.h"

#include <algorithm>
#include <limits>

namespace CorvaneLab {

std::optional<GameSave> GameRepository::GetGameSave(std::int32_t fallbackWinningScore,
                                                   const std::vector<std::int32_t>& offeredScores) const {
    std::optional<GameSave> save = _gameStorage.GetObject<GameSave>(GameSaveKey);
    if (!save) return save;
    // Values that read but name nothing fall back to their defaults, with one warning each.
    for (Hand& hand : save->Hands) {
        for (CardInfo& info : hand.CardInfos) {
            const auto source = static_cast<std::int32_t>(info.Source);
            if (source >= static_cast<std::int32_t>(CardLocations::None) &&
                source <= static_cast<std::int32_t>(CardLocations::Player))
                continue;
            CommonLogger::LogWarn("Stored value at key {0}: card source {1} names no place; it is read as none",
                                  GameSaveKey, source);
            info.Source = CardLocations::None;
        }
    }
    const bool offered = offeredScores.empty() ||
                         std::find(offeredScores.begin(), offeredScores.end(), save->WinningScore) != offeredScores.end();
    if (save->WinningScore <= 0 || !offered) {
        // 7 ends every game in its first round, 2147483647 never ends one: only the scores a player can
        // choose are played to.
        CommonLogger::LogWarn("Stored value at key {0}: winning score {1} is not a score to play to; {2} is used",
                              GameSaveKey, save->WinningScore, fallbackWinningScore);
        _gameStorage.KeepAside(GameSaveKey);
        save->WinningScore = fallbackWinningScore;
    }
    return save;
}

void GameRepository::SetGameSave(const GameSave& gameSave) { _gameStorage.SetObject(GameSaveKey, gameSave); }

std::string GameRepository::KeepAsideGameSave() const { return _gameStorage.KeepAside(GameSaveKey); }

std::optional<StateNames> GameRepository::GetLastState() const {
    // The lowest int marks "absent or not an integer" (the store warns about the latter itself).
    constexpr int NotAnInteger = std::numeric_limits<int>::min();
    const int value = _gameStorage.GetInt(LastStateKey, NotAnInteger);
    if (value == NotAnInteger) return std::nullopt;
    if (value < 0) {
        // Nothing writes a negative state; reading one means no state to resume in.
        CommonLogger::LogWarn("Stored value at key {0}: {1} names no state; no state is used", LastStateKey, value);
        return std::nullopt;
    }
    return static_cast<StateNames>(value);
}

void GameRepository::SaveLastState(StateNames stateId) {
    _gameStorage.SetInt(LastStateKey, static_cast<int>(stateId));
}

} // namespace CorvaneLab

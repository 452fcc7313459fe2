#include "storage/GameRepository.h"

namespace CorvaneLab {

std::optional<GameSave> GameRepository::GetGameSave() const { return _gameStorage.GetObject<GameSave>(GameSaveKey); }

void GameRepository::SetGameSave(const GameSave& gameSave) { _gameStorage.SetObject(GameSaveKey, gameSave); }

std::string GameRepository::KeepAsideGameSave() const { return _gameStorage.KeepAside(GameSaveKey); }

std::optional<StateNames> GameRepository::GetLastState() const {
    const int value = _gameStorage.GetInt(LastStateKey, -1);
    if (value < 0) return std::nullopt;
    return static_cast<StateNames>(value);
}

void GameRepository::SaveLastState(StateNames stateId) {
    _gameStorage.SetInt(LastStateKey, static_cast<int>(stateId));
}

} // namespace CorvaneLab

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/StateNames.h"
#include "rules/GameSave.h"
#include "rules/IGameSaveStore.h"
#include "storage/IGameStorage.h"

namespace CorvaneLab {

// Keeps the single-player game in progress between launches: the record under "GameSaveKey" and the
// state to resume in under "LastStateKey". Online games are never stored here.
class GameRepository : public IGameSaveStore {
public:
    static constexpr const char* GameSaveKey = "GameSaveKey";
    static constexpr const char* LastStateKey = "LastStateKey";

    // The storage must outlive the repository.
    explicit GameRepository(IGameStorage& gameStorage) : _gameStorage(gameStorage) {}

    const char* GameSaveKeyName() const override { return GameSaveKey; }

    // None when nothing is stored or the stored text cannot be read (logged by the storage). Values
    // that name nothing are read as their defaults with a warning: a card source as none, a winning
    // score of 0 or less, or one not among `offeredScores` (when given), as `fallbackWinningScore`;
    // the record as it was stored is kept aside first.
    std::optional<GameSave> GetGameSave(std::int32_t fallbackWinningScore = 100,
                                        const std::vector<std::int32_t>& offeredScores = {}) const override;
    void SetGameSave(const GameSave& gameSave) override;
    // Keeps the stored record text aside (see IGameStorage::KeepAside) before it is given up, for a
    // record that reads but cannot be played on; returns the copy's key, empty when nothing is stored.
    std::string KeepAsideGameSave() const override;
    // None when nothing is stored (read as -1) or the stored number is negative.
    std::optional<StateNames> GetLastState() const override;
    void SaveLastState(StateNames stateId) override;
    // Whether anything is stored under "LastStateKey" (a value that reads as none included).
    bool HasLastState() const override { return _gameStorage.HasKey(LastStateKey); }

private:
    IGameStorage& _gameStorage;
};

} // namespace CorvaneLab

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/StateNames.h"

namespace CorvaneLab {

class GameSave;

// Where the single-player game in progress is kept between launches (storage implements it), so the
// rules save and resume a game without depending on the storage that holds it.
class IGameSaveStore {
public:
    virtual ~IGameSaveStore() = default;

    // The key the record is stored under, as named in messages.
    virtual const char* GameSaveKeyName() const = 0;
    // None when nothing is stored or the stored record cannot be read; a winning score of 0 or less, or
    // one not among `offeredScores` (when given), is read as `fallbackWinningScore`.
    virtual std::optional<GameSave> GetGameSave(std::int32_t fallbackWinningScore,
                                                const std::vector<std::int32_t>& offeredScores) const = 0;
    virtual void SetGameSave(const GameSave& gameSave) = 0;
    // Keeps the stored record aside before it is given up; returns the copy's key, empty when none.
    virtual std::string KeepAsideGameSave() const = 0;
    virtual std::optional<StateNames> GetLastState() const = 0;
    virtual void SaveLastState(StateNames stateId) = 0;
    // Whether anything is stored as the state to resume in (also a value that reads as none).
    virtual bool HasLastState() const = 0;
};

} // namespace CorvaneLab

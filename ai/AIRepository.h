#pragma once
#include <memory>

#include "storage/IGameStorage.h"

namespace CorvaneLab {

// The stored computer level and whether the player ever chose one by hand.
class AIRepository {
public:
    static constexpr const char* CurrentAILevelKey = "CurrentAILevelKey";
    static constexpr const char* AILevelChangedManuallyKey = "AILevelChangedManuallyKey";

    // Over the game's preference store.
    AIRepository();
    // Over a given storage (tests, tools); it must outlive the repository.
    explicit AIRepository(IGameStorage& storage);

    // 0 when nothing is stored.
    int GetAILevel() const;
    void SetAILevel(int aiLevel, bool changedManually);
    bool WasAILevelChangedManually() const;
    void SetAILevelAsChangedManually();
    void CommitChanges();

private:
    std::unique_ptr<IGameStorage> _ownStorage;
    IGameStorage* _storage;
};

} // namespace CorvaneLab

/*
 * Keeps the computer level and the changed-by-hand flag in a game storage, reached through one
 * pointer whether the store is owned or passed in.
 */
#include "ai/AIRepository.h"

#include "storage/PlayerPrefsGameStorage.h"

namespace CorvaneLab {

// _ownStorage is declared before _storage, so it is already built when get() runs.
AIRepository::AIRepository()
    : _ownStorage(std::make_unique<PlayerPrefsGameStorage>()), _storage(_ownStorage.get()) {}

AIRepository::AIRepository(IGameStorage& storage) : _storage(&storage) {}

int AIRepository::GetAILevel() const { return _storage->GetInt(CurrentAILevelKey, 0); }

void AIRepository::SetAILevel(int aiLevel, bool changedManually) {
    _storage->SetInt(CurrentAILevelKey, aiLevel);
    // False leaves an earlier mark in place; nothing here clears it.
    if (changedManually) SetAILevelAsChangedManually();
}

bool AIRepository::WasAILevelChangedManually() const { return _storage->GetBool(AILevelChangedManuallyKey, false); }

void AIRepository::SetAILevelAsChangedManually() { _storage->SetBool(AILevelChangedManuallyKey, true); }

void AIRepository::CommitChanges() { _storage->CommitChanges(); }

} // namespace CorvaneLab

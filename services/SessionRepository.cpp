/*
 * Keeps the last session number under one key, 0 when none is stored; setting it and committing
 * are separate steps.
 */
#include "services/SessionRepository.h"

#include "storage/IGameStorage.h"

namespace CorvaneLab {

std::int32_t SessionRepository::GetSessionNumber() const { return _storage.GetInt(SessionNumberKey, 0); }
void SessionRepository::SetSessionNumber(std::int32_t number) { _storage.SetInt(SessionNumberKey, number); }
void SessionRepository::Commit() { _storage.CommitChanges(); }

} // namespace CorvaneLab

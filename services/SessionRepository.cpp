#include "services/SessionRepository.h"

#include "storage/IGameStorage.h"
#include "storage/StoredCounter.h"

namespace CorvaneLab {

std::int32_t SessionRepository::GetSessionNumber() const { return StoredCounter::Read(_storage, SessionNumberKey); }
void SessionRepository::SetSessionNumber(std::int32_t number) { _storage.SetInt(SessionNumberKey, number); }
void SessionRepository::Commit() { _storage.CommitChanges(); }

} // namespace CorvaneLab

#include "services/RateRepository.h"

#include "storage/IGameStorage.h"
#include "storage/StoredCounter.h"

namespace CorvaneLab {

RateInfo RateRepository::Load() const {
    RateInfo info;
    info.Completed = _storage.GetBool(CompletedKey, false);
    info.AskedTimes = StoredCounter::Read(_storage, AskedTimesKey);
    info.LastAskedAtSession = StoredCounter::Read(_storage, LastAskedAtSessionKey);
    return info;
}

void RateRepository::Save(const RateInfo& info) {
    _storage.SetBool(CompletedKey, info.Completed);
    _storage.SetInt(AskedTimesKey, info.AskedTimes);
    _storage.SetInt(LastAskedAtSessionKey, info.LastAskedAtSession);
    // One commit after all three values are set, so they are written out together.
    _storage.CommitChanges();
}

} // namespace CorvaneLab

/*
 * Maps the rating record to three storage keys and back. The fallbacks false, 0 and 0 describe a
 * player who was never asked.
 */
#include "services/RateRepository.h"

#include "storage/IGameStorage.h"

namespace CorvaneLab {

RateInfo RateRepository::Load() const {
    RateInfo info;
    info.Completed = _storage.GetBool(CompletedKey, false);
    info.AskedTimes = _storage.GetInt(AskedTimesKey, 0);
    info.LastAskedAtSession = _storage.GetInt(LastAskedAtSessionKey, 0);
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

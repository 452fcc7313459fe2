/*
 * Copies the text of an unusable record to a second key and commits, leaving the original entry in
 * place; a missing key is ignored silently.
 */
#include "storage/BrokenRecords.h"

#include "preferences/CommonLogger.h"

namespace CorvaneLab {

void BrokenRecords::KeepAside(IGameStorage& storage, const std::string& key, const std::string& reason) {
    if (!storage.HasKey(key)) return;
    const std::string brokenKey = BrokenKey(key);
    storage.SetString(brokenKey, storage.GetString(key));
    storage.CommitChanges();
    CommonLogger::LogWarn("The record at key {0} cannot be used ({1}); it is kept at key {2}", key, reason, brokenKey);
}

} // namespace CorvaneLab

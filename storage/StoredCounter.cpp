#include "storage/StoredCounter.h"

#include "common/CommonLogger.h"

namespace CorvaneLab {

std::int32_t StoredCounter::Read(const IGameStorage& storage, const std::string& key) {
    const std::int32_t count = storage.GetInt(key, 0);
    if (count >= 0) return count;
    CommonLogger::LogWarn("Stored value at key {0}: {1} is not a count; it is read as 0", key, count);
    storage.KeepAside(key);
    return 0;
}

} // namespace CorvaneLab

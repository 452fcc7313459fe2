#include "storage/StorageHealth.h"

#include <algorithm>
#include <utility>

namespace CorvaneLab {

StorageHealth& StorageHealth::Instance() {
    static StorageHealth* instance = new StorageHealth();  // never destroyed: saves may run at exit
    return *instance;
}

void StorageHealth::ReportWrite(const std::string& key, bool succeeded) {
    std::lock_guard lock(_mutex);
    if (succeeded) {
        _failing = false;
        _failureNoticePending = false;
        return;
    }
    if (!_failing) _failureNoticePending = true;
    _failing = true;
    ++_failedWrites;
    if (std::find(_failedKeys.begin(), _failedKeys.end(), key) == _failedKeys.end()) _failedKeys.push_back(key);
}

bool StorageHealth::IsFailing() const {
    std::lock_guard lock(_mutex);
    return _failing;
}

std::uint64_t StorageHealth::FailedWrites() const {
    std::lock_guard lock(_mutex);
    return _failedWrites;
}

std::vector<std::string> StorageHealth::FailedKeys() const {
    std::lock_guard lock(_mutex);
    return _failedKeys;
}

bool StorageHealth::TakeSaveFailedNotice() {
    std::lock_guard lock(_mutex);
    return std::exchange(_failureNoticePending, false);
}

void StorageHealth::ReportDamagedStoreKeptAs(std::string fileName) {
    std::lock_guard lock(_mutex);
    _damagedStoreKeptAs = std::move(fileName);
}

std::optional<std::string> StorageHealth::TakeDamagedStoreNotice() {
    std::lock_guard lock(_mutex);
    return std::exchange(_damagedStoreKeptAs, std::nullopt);
}

void StorageHealth::Reset() {
    std::lock_guard lock(_mutex);
    _failing = false;
    _failureNoticePending = false;
    _failedWrites = 0;
    _failedKeys.clear();
    _damagedStoreKeptAs.reset();
}

} // namespace CorvaneLab

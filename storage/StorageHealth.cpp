#include "storage/StorageHealth.h"

#include <algorithm>

#include "engine/platform/IPreferenceStore.h"
#include <utility>

namespace CorvaneLab {

StorageHealth& StorageHealth::Instance() {
    static StorageHealth* instance = new StorageHealth();  // never destroyed: saves may run at exit
    return *instance;
}

void StorageHealth::ReportWrite(const std::string& key, bool succeeded) {
    std::lock_guard lock(_mutex);
    if (_commitDepth > 0) {
        // Counted at the end of the commit.
        if (!succeeded) _commitFailed = true;
        // One entry per key, so a key written twice in a failed commit counts as one failed write.
        if (std::find(_commitKeys.begin(), _commitKeys.end(), key) == _commitKeys.end()) _commitKeys.push_back(key);
        return;
    }
    if (succeeded) {
        _failing = false;
        _failureNoticePending = false;
        return;
    }
    Failed(key);
}

// The caller must already hold _mutex. The notice is raised only on the change from working to
// failing, so a second failure in a row adds to the count but raises no new notice.
void StorageHealth::Failed(const std::string& key) {
    if (!_failing) _failureNoticePending = true;
    _failing = true;
    ++_failedWrites;
    if (std::find(_failedKeys.begin(), _failedKeys.end(), key) == _failedKeys.end()) _failedKeys.push_back(key);
}

void StorageHealth::BeginCommit() {
    std::lock_guard lock(_mutex);
    if (_commitDepth++ == 0) {
        _commitFailed = false;
        _commitKeys.clear();
    }
}

void StorageHealth::EndCommit(bool committed) {
    std::lock_guard lock(_mutex);
    if (!committed) _commitFailed = true;
    // Only the outermost commit goes on from here. If it wrote A and a nested one wrote B and
    // failed, both keys are recorded as failed and _failedWrites grows by 2.
    if (--_commitDepth > 0) return;
    if (_commitKeys.empty()) return;
    if (!_commitFailed) {
        _failing = false;
        _failureNoticePending = false;
        return;
    }
    for (const std::string& key : _commitKeys) Failed(key);
}

bool StorageHealth::Commit(Engine::IPreferenceStore& store, const std::function<void()>& body) {
    BeginCommit();
    bool committed = false;
    try {
        committed = store.Transact(body);
    } catch (...) {
        EndCommit(false);
        throw;
    }
    EndCommit(committed);
    return committed;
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

void StorageHealth::ReportDealJournalWrite(bool written, const std::string& failure) {
    std::lock_guard lock(_mutex);
    if (written) {
        _journalFailure.reset();
        _unrecordedNoticeArmed = true;
        return;
    }
    _journalFailure = failure;
}

void StorageHealth::ReportDealUnrecorded(const std::string& commitment) {
    std::lock_guard lock(_mutex);
    _unrecordedDeals.insert(commitment);
    if (_unrecordedNoticeArmed) _unrecordedNoticePending = true;
    _unrecordedNoticeArmed = false;
}

bool StorageHealth::IsDealUnrecorded(const std::string& commitment) const {
    std::lock_guard lock(_mutex);
    return _unrecordedDeals.count(commitment) > 0;
}

bool StorageHealth::TakeDealUnrecordedNotice() {
    std::lock_guard lock(_mutex);
    return std::exchange(_unrecordedNoticePending, false);
}

std::optional<std::string> StorageHealth::DealJournalFailure() const {
    std::lock_guard lock(_mutex);
    return _journalFailure;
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
    _journalFailure.reset();
    _unrecordedNoticePending = false;
    _unrecordedNoticeArmed = true;
    _unrecordedDeals.clear();
    _commitDepth = 0;
    _commitFailed = false;
    _commitKeys.clear();
}

} // namespace CorvaneLab

#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class IPreferenceStore;
}

namespace CorvaneLab {

// What the player must hear about the stored data, collected where it happens and shown by the table:
// a damaged preference file that was set aside at start, writes that fail (a full disk), and deals
// the deal journal could not record. Every write through PlayerPrefsGameStorage and the journal
// reports here. The game runs on one instance per process (Instance); tests may make their own.
// Thread-safe.
class StorageHealth {
public:
    static StorageHealth& Instance();

    void ReportWrite(const std::string& key, bool succeeded);
    // Runs `body` as one commit of the store (IPreferenceStore::Transact): its writes count as written
    // only when the commit is, since a full disk shows at the commit. Nested commits join the outer one.
    bool Commit(Engine::IPreferenceStore& store, const std::function<void()>& body);
    // Whether the last write failed.
    bool IsFailing() const;
    std::uint64_t FailedWrites() const;
    // The keys whose writes failed since start (or Reset), each once, in the order they first failed.
    std::vector<std::string> FailedKeys() const;
    // True once when writes begin to fail; a write that succeeds again re-arms it, so the player is
    // told once per spell of failures, not at every save.
    bool TakeSaveFailedNotice();

    // The deal journal. A deal whose commitment could not be written cannot be checked later: it is
    // remembered by its commitment, so that nothing claims otherwise, and the player is told once per
    // spell of failures (a write that succeeds again re-arms it). `failure` names the file and why.
    void ReportDealJournalWrite(bool written, const std::string& failure);
    void ReportDealUnrecorded(const std::string& commitment);
    bool IsDealUnrecorded(const std::string& commitment) const;
    bool TakeDealUnrecordedNotice();
    // What the last failed journal write said, while the journal is failing; none otherwise.
    std::optional<std::string> DealJournalFailure() const;

    // The file name the damaged store was kept under, to be told once.
    void ReportDamagedStoreKeptAs(std::string fileName);
    std::optional<std::string> TakeDamagedStoreNotice();

    void Reset();

private:
    void BeginCommit();
    void EndCommit(bool committed);
    void Failed(const std::string& key);

    mutable std::mutex _mutex;
    int _commitDepth = 0;
    bool _commitFailed = false;
    std::vector<std::string> _commitKeys;
    bool _failing = false;
    bool _failureNoticePending = false;
    std::uint64_t _failedWrites = 0;
    std::vector<std::string> _failedKeys;
    std::optional<std::string> _damagedStoreKeptAs;
    std::optional<std::string> _journalFailure;
    bool _unrecordedNoticePending = false;
    bool _unrecordedNoticeArmed = true;
    std::set<std::string> _unrecordedDeals;
};

} // namespace CorvaneLab

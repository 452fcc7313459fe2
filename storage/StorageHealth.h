#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace CorvaneLab {

// What the player must hear about the stored data, collected where it happens and shown by the table:
// a damaged preference file that was set aside at start, and writes that fail (a full disk). Every
// write through PlayerPrefsGameStorage reports here. One instance per process; thread-safe.
class StorageHealth {
public:
    static StorageHealth& Instance();

    void ReportWrite(const std::string& key, bool succeeded);
    // Whether the last write failed.
    bool IsFailing() const;
    std::uint64_t FailedWrites() const;
    // The keys whose writes failed since start (or Reset), each once, in the order they first failed.
    std::vector<std::string> FailedKeys() const;
    // True once when writes begin to fail; a write that succeeds again re-arms it, so the player is
    // told once per spell of failures, not at every save.
    bool TakeSaveFailedNotice();

    // The file name the damaged store was kept under, to be told once.
    void ReportDamagedStoreKeptAs(std::string fileName);
    std::optional<std::string> TakeDamagedStoreNotice();

    void Reset();

private:
    mutable std::mutex _mutex;
    bool _failing = false;
    bool _failureNoticePending = false;
    std::uint64_t _failedWrites = 0;
    std::vector<std::string> _failedKeys;
    std::optional<std::string> _damagedStoreKeptAs;
};

} // namespace CorvaneLab

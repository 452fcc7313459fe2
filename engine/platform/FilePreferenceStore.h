#pragma once
#include "engine/platform/IPreferenceStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace Engine {

// The preference store as one JSON file, for a device without SQLite (the browser, whose files live in
// its storage). Every commit writes the whole file beside itself and renames it over the old one, so
// the file holds the last commit or the one before, never half of one; then `Committed` runs (the page
// copies the folder into the browser's storage there). A commit that cannot be written is not kept:
// the Set returns false and reads still give the stored value. A commit written here that `Committed`
// says cannot be made durable (the browser refuses its storage) is kept, but the Set returns false as
// a failed write does, so the player is told. One process only.
class FilePreferenceStore final : public IPreferenceStore {
public:
    // A file that is not a store of ours is renamed beside itself ("<file>.damaged-<time>") and a fresh
    // store is started; false when the folder cannot be written at all.
    bool Open(const std::filesystem::path& file);
    const std::filesystem::path& DamagedFileKeptAs() const { return _keptAs; }
    std::function<bool()> Committed;

    bool SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    bool SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;
    std::optional<StoredEntry> GetEntry(std::string_view key) const override;
    bool SetEntry(std::string_view key, const StoredEntry& entry) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Save() override { return IsOpen(); }
    bool Transact(const std::function<void()>& body) override;
    bool IsOpen() const override { return _open; }
    std::string FailureReason() const override { return _failure; }

private:
    using Values = std::map<std::string, StoredEntry, std::less<>>;
    // Writes `next` and takes it on success; outside a transaction this is the commit.
    bool Commit(Values next);
    bool Write(const Values& values);
    const StoredEntry* Find(std::string_view key, StoredEntry::Reading reading) const;

    mutable std::recursive_mutex _mutex;
    Values _values;
    std::filesystem::path _file;
    std::filesystem::path _keptAs;
    bool _open = false;
    std::string _failure = "not opened";
    int _transactionDepth = 0;
};

} // namespace Engine

#pragma once
#include "engine/platform/IPreferenceStore.h"

#include <map>
#include <mutex>
#include <string>

namespace Engine {

// Map-backed store for tests and tools: same behaviour as the SQLite store, nothing touches disk.
class MemoryPreferenceStore final : public IPreferenceStore {
public:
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
    bool Save() override { return true; }
    bool Transact(const std::function<void()>& body) override;
    bool IsOpen() const override { return true; }
    std::string FailureReason() const override { return {}; }

private:
    mutable std::recursive_mutex _mutex;
    std::map<std::string, StoredEntry, std::less<>> _values;
};

} // namespace Engine

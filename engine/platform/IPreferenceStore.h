#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/StoredEntry.h"

namespace Engine {

// The device's key-value store (ints, floats, texts by key). A key holds one kind at a time: a Get of
// another kind than the one stored returns the default. Every Set commits at once unless it runs
// inside Transact, whose body commits as a whole.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // The entry under `key` as it is kept, also when no Get can read it; none when the key is absent.
    virtual std::optional<StoredEntry> GetEntry(std::string_view key) const = 0;
    // Writes an entry as it is (a copy of what GetEntry gave), committed like a Set.
    virtual bool SetEntry(std::string_view key, const StoredEntry& entry) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    // Makes everything committed so far durable on the device (also across power loss).
    virtual bool Save() = 0;

    // Runs `body` as one atomic read-modify-write: other processes neither see a half-done body nor
    // write in between. Nested calls join the outer one. If `body` throws, nothing of it is kept and
    // the exception propagates. Returns false (and logs) when the store could not commit.
    virtual bool Transact(const std::function<void()>& body) = 0;

    virtual bool IsOpen() const = 0;
    // Why the store is not open (empty when it is).
    virtual std::string FailureReason() const = 0;
};

} // namespace Engine

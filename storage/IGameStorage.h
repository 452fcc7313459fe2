#pragma once
#include "common/JsonRecord.h"
#include "common/CommonLogger.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace CorvaneLab {

// An instant; stored as its tick count (100 ns units since 0001-01-01 UTC) in decimal text.
using DateTime = std::chrono::system_clock::time_point;

// The game's access to the device's key-value store. Keys of operations with `localeDependent` set are
// prefixed by the current language code and a hyphen ("en-K"). No operation throws.
class IGameStorage {
public:
    virtual ~IGameStorage() = default;

    virtual void SetString(const std::string& key, const std::string& value, bool localeDependent = false) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {},
                                  bool localeDependent = false) const = 0;
    virtual void SetInt(const std::string& key, int value, bool localeDependent = false) = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0, bool localeDependent = false) const = 0;
    virtual void SetFloat(const std::string& key, float value, bool localeDependent = false) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f, bool localeDependent = false) const = 0;
    virtual void SetBool(const std::string& key, bool value, bool localeDependent = false) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue = false, bool localeDependent = false) const = 0;
    virtual void SetDateTime(const std::string& key, DateTime value, bool localeDependent = false) = 0;
    virtual std::optional<DateTime> GetDateTime(const std::string& key, std::optional<DateTime> defaultValue = {},
                                                bool localeDependent = false) const = 0;
    // Records as JSON text; the typed SetObject/GetObject below are the usual way in.
    virtual void SetObjectJson(const std::string& key, const Json::Value& value) = 0;
    virtual std::optional<Json::Value> GetObjectJson(const std::string& key) const = 0;
    virtual void Clear(const std::string& key) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void CommitChanges() = 0;
    // Copies the value stored under `key` (one that failed to read, or that reads but names nothing),
    // whatever its kind, to a key of its own beside it, "<key>.broken" (or "<key>.broken.2" and on
    // when that already holds another value), so that the next write over the key loses nothing the
    // player had. Logs where the copy went; does nothing when the key is absent or holds the empty
    // text, or a copy of the same value exists. Returns the copy's key, or empty. Const like the
    // reads: the storage holds no state, the copy goes to the store. The typed reads call it
    // themselves for a value of a kind they cannot read (they then give the default).
    virtual std::string KeepAside(const std::string& key) const = 0;

    // Stores the record's JSON; on failure logs "Could not set object value at key {0}: {1}" and keeps
    // the stored value.
    template <class T>
    void SetObject(const std::string& key, const T& value) {
        Json::Value json;
        try {
            json = Json::ToValue(value);
        } catch (const std::exception& e) {
            CommonLogger::LogWarn("Could not set object value at key {0}: {1}", key, e.what());
            return;
        }
        SetObjectJson(key, json);
    }

    // The stored record, or none when nothing (or the empty text) is stored; unreadable text gives
    // none and the warning "Could not deserialize string at key {0}: {1}", and is kept aside first.
    template <class T>
    std::optional<T> GetObject(const std::string& key) const {
        std::optional<Json::Value> json = GetObjectJson(key);
        if (!json) return std::nullopt;
        try {
            T value{};
            Json::FromValue(*json, value);
            return value;
        } catch (const std::exception& e) {
            CommonLogger::LogWarn("Could not deserialize string at key {0}: {1}", key, e.what());
            KeepAside(key);
            return std::nullopt;
        }
    }
};

} // namespace CorvaneLab

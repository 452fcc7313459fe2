/*
 * Keeps preferences in one ordered map from key to a variant of int, float or string. A write
 * replaces the whole variant, so the last setter used on a key decides which getter can read it;
 * the other getters answer with the caller's default. The public methods defined here take the
 * same recursive mutex, which lets a Transact body call back into the store on its own thread.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace Engine {

bool MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), Value(value));
    return true;
}

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // get_if gives null when the variant holds another type, so after SetFloat("volume", 0.5f) a
    // GetInt("volume", 7) returns 7 rather than a converted 0.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

bool MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), Value(value));
    return true;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), Value(std::string(value)));
    return true;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    // A missing key is not an error: the call still returns true.
    if (it != _values.end()) _values.erase(it);
    return true;
}

bool MemoryPreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    return true;
}

bool MemoryPreferenceStore::Transact(const std::function<void()>& body) {
    std::lock_guard lock(_mutex);
    // A throwing body gets the whole map put back. A nested call takes its own copy, so it
    // restores only to the point where that inner call began.
    auto before = _values;  // all or nothing, like the SQLite store
    try {
        body();
    } catch (...) {
        _values = std::move(before);
        throw;
    }
    return true;
}

} // namespace Engine

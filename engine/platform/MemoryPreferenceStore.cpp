#include "engine/platform/MemoryPreferenceStore.h"

namespace Engine {

bool MemoryPreferenceStore::SetInt(std::string_view key, int value) { return SetEntry(key, StoredEntry::OfInt(value)); }

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.ReadableAs() != StoredEntry::Reading::Int) return defaultValue;
    return static_cast<int>(std::get<std::int64_t>(it->second.Content));
}

bool MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    return SetEntry(key, StoredEntry::OfFloat(value));
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.ReadableAs() != StoredEntry::Reading::Float) return defaultValue;
    if (const auto* whole = std::get_if<std::int64_t>(&it->second.Content)) return static_cast<float>(*whole);
    return static_cast<float>(std::get<double>(it->second.Content));
}

bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    return SetEntry(key, StoredEntry::OfString(std::string(value)));
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.ReadableAs() != StoredEntry::Reading::String) return std::string(defaultValue);
    return std::get<std::string>(it->second.Content);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

std::optional<StoredEntry> MemoryPreferenceStore::GetEntry(std::string_view key) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::SetEntry(std::string_view key, const StoredEntry& entry) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), entry);
    return true;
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

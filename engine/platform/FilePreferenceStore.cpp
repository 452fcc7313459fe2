#include "engine/platform/FilePreferenceStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

constexpr int FormatVersion = 1;

// Each entry as it is kept: its kind number and its value ("v": a number, a text or null; "b": the
// bytes of a blob in hex), so an int and a float of the same number stay apart.
nlohmann::json ToJson(const std::map<std::string, StoredEntry, std::less<>>& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, entry] : values) {
        nlohmann::json item = {{"k", entry.Kind}};
        std::visit(
            [&item](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>) item["v"] = nullptr;
                else if constexpr (std::is_same_v<T, StoredEntry::Blob>) {
                    static constexpr char Digits[] = "0123456789abcdef";
                    std::string hex;
                    for (const unsigned char c : value.Bytes) {
                        hex += Digits[c >> 4];
                        hex += Digits[c & 0x0f];
                    }
                    item["b"] = hex;
                } else item["v"] = value;
            },
            entry.Content);
        entries[key] = std::move(item);
    }
    return {{"version", FormatVersion}, {"values", std::move(entries)}};
}

std::optional<StoredEntry> FromJson(const nlohmann::json& item) {
    if (!item.is_object() || !item.contains("k") || !item["k"].is_number_integer()) return std::nullopt;
    StoredEntry entry;
    entry.Kind = item["k"].get<int>();
    if (item.contains("b") && item["b"].is_string()) {
        const std::string hex = item["b"].get<std::string>();
        if (hex.size() % 2 != 0 || hex.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
        StoredEntry::Blob blob;
        for (std::size_t i = 0; i < hex.size(); i += 2)
            blob.Bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        entry.Content = std::move(blob);
        return entry;
    }
    if (!item.contains("v")) return std::nullopt;
    const nlohmann::json& value = item["v"];
    if (value.is_null()) entry.Content = std::monostate{};
    else if (value.is_number_integer()) entry.Content = value.get<std::int64_t>();
    else if (value.is_number()) entry.Content = value.get<double>();
    else if (value.is_string()) entry.Content = value.get<std::string>();
    else return std::nullopt;
    return entry;
}

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
    return text;
}

} // namespace

bool FilePreferenceStore::Open(const std::filesystem::path& file) {
    std::lock_guard lock(_mutex);
    _file = file;
    _keptAs.clear();
    _values.clear();
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
        bool readable = in.good() || in.eof();
        readable = readable && json.is_object() && json.value("version", 0) == FormatVersion &&
                   json.contains("values") && json["values"].is_object();
        if (readable) {
            for (const auto& [key, item] : json["values"].items()) {
                if (std::optional<StoredEntry> entry = FromJson(item)) _values.emplace(key, std::move(*entry));
                else Log::Warning("Preference '" + key + "' cannot be read; it is skipped");
            }
        } else {
            _keptAs = file;
            _keptAs += ".damaged-" + TimeStamp();
            std::filesystem::rename(file, _keptAs, error);
            if (error) {
                _open = false;
                _failure = "the preference file " + file.string() + " is damaged and cannot be moved aside: " + error.message();
                Log::Error(_failure);
                return false;
            }
            Log::Warning("The preference file was damaged; it is kept as " + _keptAs.string());
        }
    }
    if (!std::filesystem::exists(file, error) && !Write(_values)) {
        _open = false;
        _failure = "the preference file " + file.string() + " cannot be written";
        Log::Error(_failure);
        return false;
    }
    _open = true;
    _failure.clear();
    return true;
}

bool FilePreferenceStore::Write(const Values& values) {
    std::string text;
    try {
        text = ToJson(values).dump();
    } catch (const nlohmann::json::exception& e) {
        // A text that is not UTF-8 cannot be kept in this file; the commit fails as a write does.
        Log::Error(std::string("A preference cannot be stored: ") + e.what());
        return false;
    }
    std::filesystem::path temporary = _file;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == text.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !complete) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), _file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool FilePreferenceStore::Commit(Values next) {
    if (!_open) return false;
    if (_transactionDepth > 0) {
        _values = std::move(next);
        return true;
    }
    if (!Write(next)) {
        Log::Error("The preferences could not be written to " + _file.string());
        return false;
    }
    _values = std::move(next);
    return !Committed || Committed();
}

const StoredEntry* FilePreferenceStore::Find(std::string_view key, StoredEntry::Reading reading) const {
    const auto it = _values.find(key);
    return it != _values.end() && it->second.ReadableAs() == reading ? &it->second : nullptr;
}

bool FilePreferenceStore::SetInt(std::string_view key, int value) { return SetEntry(key, StoredEntry::OfInt(value)); }

int FilePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    const StoredEntry* entry = Find(key, StoredEntry::Reading::Int);
    return entry ? static_cast<int>(std::get<std::int64_t>(entry->Content)) : defaultValue;
}

bool FilePreferenceStore::SetFloat(std::string_view key, float value) {
    return SetEntry(key, StoredEntry::OfFloat(value));
}

float FilePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    const StoredEntry* entry = Find(key, StoredEntry::Reading::Float);
    if (!entry) return defaultValue;
    if (const auto* whole = std::get_if<std::int64_t>(&entry->Content)) return static_cast<float>(*whole);
    return static_cast<float>(std::get<double>(entry->Content));
}

bool FilePreferenceStore::SetString(std::string_view key, std::string_view value) {
    return SetEntry(key, StoredEntry::OfString(std::string(value)));
}

std::string FilePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(_mutex);
    const StoredEntry* entry = Find(key, StoredEntry::Reading::String);
    return entry ? std::get<std::string>(entry->Content) : std::string(defaultValue);
}

std::optional<StoredEntry> FilePreferenceStore::GetEntry(std::string_view key) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool FilePreferenceStore::SetEntry(std::string_view key, const StoredEntry& entry) {
    std::lock_guard lock(_mutex);
    Values next = _values;
    next.insert_or_assign(std::string(key), entry);
    return Commit(std::move(next));
}

bool FilePreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

bool FilePreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return _open;
    Values next = _values;
    next.erase(std::string(key));
    return Commit(std::move(next));
}

bool FilePreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    return Commit({});
}

bool FilePreferenceStore::Transact(const std::function<void()>& body) {
    std::lock_guard lock(_mutex);
    if (!_open) return false;
    const Values before = _values;
    ++_transactionDepth;
    try {
        body();
    } catch (...) {
        --_transactionDepth;
        _values = before;
        throw;
    }
    if (--_transactionDepth > 0) return true; // the outer one commits
    if (!Write(_values)) {
        Log::Error("The preferences could not be written to " + _file.string());
        _values = before;
        return false;
    }
    return !Committed || Committed();
}

} // namespace Engine

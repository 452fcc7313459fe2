#include "engine/platform/FilePreferenceStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

constexpr int FormatVersion = 1;

// "i", "f" or "s" tells the kind, so an int and a float of the same number stay apart.
nlohmann::json ToJson(const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) entries[key] = {{"i", *i}};
        else if (const float* f = std::get_if<float>(&value)) entries[key] = {{"f", *f}};
        else entries[key] = {{"s", std::get<std::string>(value)}};
    }
    return {{"version", FormatVersion}, {"values", std::move(entries)}};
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
            for (const auto& [key, entry] : json["values"].items()) {
                if (entry.contains("i") && entry["i"].is_number_integer()) _values.emplace(key, entry["i"].get<int>());
                else if (entry.contains("f") && entry["f"].is_number()) _values.emplace(key, entry["f"].get<float>());
                else if (entry.contains("s") && entry["s"].is_string()) _values.emplace(key, entry["s"].get<std::string>());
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

template <typename T> T FilePreferenceStore::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

bool FilePreferenceStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(_mutex);
    Values next = _values;
    next.insert_or_assign(std::string(key), Value(value));
    return Commit(std::move(next));
}

int FilePreferenceStore::GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }

bool FilePreferenceStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(_mutex);
    Values next = _values;
    next.insert_or_assign(std::string(key), Value(value));
    return Commit(std::move(next));
}

float FilePreferenceStore::GetFloat(std::string_view key, float defaultValue) const { return Get<float>(key, defaultValue); }

bool FilePreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    Values next = _values;
    next.insert_or_assign(std::string(key), Value(std::string(value)));
    return Commit(std::move(next));
}

std::string FilePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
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

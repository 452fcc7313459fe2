/*
 * Records log messages for as long as the object lives, by registering a listener that copies each
 * one into a list, and can mute stderr meanwhile. The object's mutex guards the list, because
 * messages arrive on whichever thread logs.
 */
#include "engine/platform/LogCapture.h"

#include <atomic>

namespace Engine {

namespace {
// Captures may nest; stderr comes back when the last silencing one ends.
std::atomic<int> g_silencers{0};
}

LogCapture::LogCapture(bool echo) : _silenced(!echo) {
    // The listener holds this pointer, so the object must stay at its address while registered.
    _listenerId = Log::AddListener([this](LogLevel level, std::string_view message) {
        std::lock_guard lock(_mutex);
        _entries.push_back(Entry{level, std::string(message)});
    });
    // fetch_add returns the old count, so only the step from 0 to 1 mutes stderr.
    if (_silenced && g_silencers.fetch_add(1) == 0) Log::SetStderrEnabled(false);
}

LogCapture::~LogCapture() {
    Log::RemoveListener(_listenerId);
    // An old count of 1 means this was the last silencing capture.
    if (_silenced && g_silencers.fetch_sub(1) == 1) Log::SetStderrEnabled(true);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    // Returns a copy, which later messages do not change.
    return _entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const auto& entry : _entries)
        if (entry.Level == level && entry.Message.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::size_t count = 0;
    for (const auto& entry : _entries)
        if (entry.Level == level) ++count;
    return count;
}

std::size_t LogCapture::Count() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Engine

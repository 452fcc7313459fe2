#include "engine/platform/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr std::uintmax_t kRotateBytes = 4u * 1024u * 1024u;

struct Sink {
    std::mutex Mutex;
    int FileDescriptor = -1;
    std::filesystem::path FilePath;
    LogLevel StderrLevel = LogLevel::Info;
    bool StderrEnabled = true;
    std::uint64_t NextListenerId = 1;
    std::vector<std::pair<std::uint64_t, Log::Listener>> Listeners;
    std::mutex ListenerMutex;
};

Sink& TheSink() {
    static Sink* sink = new Sink();  // never destroyed: static destructors may still log
    return *sink;
}

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return buffer;
}

// Whole lines with one write each, so lines of two processes sharing the file never interleave.
void WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

} // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
    }
    return "Unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    Sink& sink = TheSink();
    std::string line = Timestamp();
    line += " [";
    line += LevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    {
        std::lock_guard lock(sink.Mutex);
        if (sink.StderrEnabled && static_cast<int>(level) >= static_cast<int>(sink.StderrLevel))
            WriteAll(STDERR_FILENO, line);
        if (sink.FileDescriptor >= 0) WriteAll(sink.FileDescriptor, line);
    }
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(sink.ListenerMutex);
        listeners.reserve(sink.Listeners.size());
        for (const auto& entry : sink.Listeners) listeners.push_back(entry.second);
    }
    for (const auto& listener : listeners) listener(level, message);
}

bool Log::SetFile(const std::filesystem::path& file, std::string* reason) {
    // One old generation is kept, so the log of a long-lived install stays small.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > kRotateBytes && !ec) {
        std::filesystem::path old = file;
        old += ".1";
        std::filesystem::rename(file, old, ec);
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const std::string why = "cannot open log file " + file.string() + ": " + std::strerror(errno);
        if (reason) *reason = why;
        Write(LogLevel::Error, why);
        return false;
    }
    Sink& sink = TheSink();
    std::lock_guard lock(sink.Mutex);
    if (sink.FileDescriptor >= 0) ::close(sink.FileDescriptor);
    sink.FileDescriptor = fd;
    sink.FilePath = file;
    return true;
}

void Log::CloseFile() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.Mutex);
    if (sink.FileDescriptor >= 0) ::close(sink.FileDescriptor);
    sink.FileDescriptor = -1;
    sink.FilePath.clear();
}

std::filesystem::path Log::File() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.Mutex);
    return sink.FilePath;
}

void Log::SetStderrLevel(LogLevel minimum) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.Mutex);
    sink.StderrLevel = minimum;
}

void Log::SetStderrEnabled(bool enabled) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.Mutex);
    sink.StderrEnabled = enabled;
}

std::uint64_t Log::AddListener(Listener listener) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.ListenerMutex);
    const std::uint64_t id = sink.NextListenerId++;
    sink.Listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(std::uint64_t id) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.ListenerMutex);
    std::erase_if(sink.Listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace Engine

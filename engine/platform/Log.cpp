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

#include "engine/core/CoreLog.h"

namespace Engine {

namespace {

struct Sink {
    std::mutex Mutex;
    // Negative means no file is open, and Write then skips the file.
    int FileDescriptor = -1;
    std::filesystem::path FilePath;
    std::uintmax_t FileBytes = 0;  // size of the open file, so rotation needs no stat per line
    std::uintmax_t RotateBytes = Log::DefaultRotateBytes;
    int KeptFiles = Log::DefaultKeptFiles;
    LogLevel StderrLevel = LogLevel::Info;
    bool StderrEnabled = true;
    std::uint64_t NextListenerId = 1;
    std::vector<std::pair<std::uint64_t, Log::Listener>> Listeners;
    // Guards Listeners and NextListenerId; everything else here belongs to Mutex.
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
    // The remainder is the part below one second: 5042 ms after the epoch gives 42, printed as
    // ".042".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // The reentrant form is needed because threads build their timestamps without holding a lock.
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
            // Any other error drops the rest of the text without a report, since reporting it
            // would mean logging again.
            return;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::filesystem::path Generation(const std::filesystem::path& file, int number) {
    std::filesystem::path old = file;
    // The += operator appends plain text with no path separator, so number 2 of "a.log" is
    // "a.log.2".
    old += '.';
    old += std::to_string(number);
    return old;
}

// file -> file.1 -> file.2 ... ; the oldest kept generation is dropped.
void ShiftGenerations(const std::filesystem::path& file, int keptFiles) {
    // Errors are ignored throughout, so a generation that does not exist yet does not stop the
    // others from moving.
    std::error_code ec;
    // With nothing to keep, the full file is simply deleted.
    if (keptFiles < 1) {
        std::filesystem::remove(file, ec);
        return;
    }
    std::filesystem::remove(Generation(file, keptFiles), ec);
    // Runs from the oldest down so that no rename overwrites a file still to be moved. With 3
    // kept: .3 is removed, .2 becomes .3, .1 becomes .2, and the file itself becomes .1.
    for (int number = keptFiles - 1; number >= 1; --number)
        std::filesystem::rename(Generation(file, number), Generation(file, number + 1), ec);
    std::filesystem::rename(file, Generation(file, 1), ec);
}

int OpenLogFile(const std::filesystem::path& file) {
    // O_APPEND sends each write to the current end, even if another process has added lines.
    // O_NOFOLLOW makes the open fail when the file itself is a symbolic link.
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A file that cannot be measured counts as empty.
    return ec ? 0 : size;
}

// Called with the sink locked, after a line went to the file.
void RotateIfFull(Sink& sink) {
    // Checked after the write, so a file may pass the limit by its last line; one exactly at the
    // limit stays.
    if (sink.FileBytes <= sink.RotateBytes) return;
    ShiftGenerations(sink.FilePath, sink.KeptFiles);
    const int fd = OpenLogFile(sink.FilePath);
    if (fd < 0) return;  // keep writing to the old one (now the first generation) rather than lose lines
    ::close(sink.FileDescriptor);
    sink.FileDescriptor = fd;
    // Zero for a fresh file. If the rename failed, the same file has been opened again and its
    // real size is counted.
    sink.FileBytes = SizeOf(sink.FilePath);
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
    // The line is built before any lock is taken, which keeps the locked part short.
    std::string line = Timestamp();
    line += " [";
    line += LevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    {
        std::lock_guard lock(sink.Mutex);
        // The level filter applies to stderr alone and includes the minimum itself: with Warning
        // set, Warning passes and Info does not.
        if (sink.StderrEnabled && static_cast<int>(level) >= static_cast<int>(sink.StderrLevel))
            WriteAll(STDERR_FILENO, line);
        if (sink.FileDescriptor >= 0) {
            WriteAll(sink.FileDescriptor, line);
            sink.FileBytes += line.size();
            RotateIfFull(sink);
        }
    }
    // Calling copies lets a listener log, add or remove listeners without deadlock. Changes to the
    // list made meanwhile count from the next message.
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(sink.ListenerMutex);
        listeners.reserve(sink.Listeners.size());
        for (const auto& entry : sink.Listeners) listeners.push_back(entry.second);
    }
    for (const auto& listener : listeners) listener(level, message);
}

bool Log::SetFile(const std::filesystem::path& file, std::string* reason) {
    Sink& sink = TheSink();
    // A unique_lock, because the failure path has to release it early.
    std::unique_lock lock(sink.Mutex);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && SizeOf(file) > sink.RotateBytes)
        ShiftGenerations(file, sink.KeptFiles);
    const int fd = OpenLogFile(file);
    if (fd < 0) {
        const std::string why = "cannot open log file " + file.string() + ": " + std::strerror(errno);
        if (reason) *reason = why;
        // Write takes this same non-recursive mutex, so holding it here would deadlock.
        lock.unlock();
        Write(LogLevel::Error, why);
        return false;
    }
    // Closed only after the new file has opened, so a failure leaves the previous one in use.
    if (sink.FileDescriptor >= 0) ::close(sink.FileDescriptor);
    sink.FileDescriptor = fd;
    sink.FilePath = file;
    // Appending keeps earlier content, which must count towards the rotation size.
    sink.FileBytes = SizeOf(file);
    return true;
}

void Log::SetRotation(std::uintmax_t maxBytes, int keptFiles) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.Mutex);
    // Nothing is rotated here; the new values apply at the next line written to the file or the
    // next SetFile.
    sink.RotateBytes = maxBytes;
    sink.KeptFiles = keptFiles;
}

void Log::CloseFile() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.Mutex);
    if (sink.FileDescriptor >= 0) ::close(sink.FileDescriptor);
    sink.FileDescriptor = -1;
    // File() returns an empty path from here on, until SetFile succeeds again.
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
    // Ids start at 1 and count up, so a removed listener's id is not handed out again.
    const std::uint64_t id = sink.NextListenerId++;
    sink.Listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(std::uint64_t id) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.ListenerMutex);
    // An unknown id matches nothing and is ignored.
    std::erase_if(sink.Listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::TakeCoreLog() {
    CoreLog::SetSink([](CoreLog::Level level, const std::string& message) {
        switch (level) {
        case CoreLog::Level::Info: Info(message); break;
        case CoreLog::Level::Warning: Warning(message); break;
        case CoreLog::Level::Error: Error(message); break;
        }
    });
}

} // namespace Engine

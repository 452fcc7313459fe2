/*
 * Sends each message to the installed sink, or to stderr when there is none. Escaped exceptions
 * are counted, turned into text and sent down the same path as errors. A mutex guards the sink,
 * and the count is atomic.
 */
#include "engine/core/CoreLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine {
namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
CoreLog::Sink& CurrentSink() {
    static CoreLog::Sink sink;
    return sink;
}
void Write(CoreLog::Level level, const std::string& message) {
    // The sink is copied under the lock and called after its release, so a sink that logs or calls
    // SetSink itself does not deadlock.
    CoreLog::Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    if (level == CoreLog::Level::Info) return;
    std::fprintf(stderr, "%s: %s\n", level == CoreLog::Level::Warning ? "warning" : "error", message.c_str());
}
} // namespace

void CoreLog::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}
void CoreLog::Info(const std::string& message) { Write(Level::Info, message); }
void CoreLog::Warning(const std::string& message) { Write(Level::Warning, message); }
void CoreLog::Error(const std::string& message) { Write(Level::Error, message); }

namespace {
std::atomic<std::int64_t> g_unhandled{0};
}

void CoreLog::ReportException(std::exception_ptr exception, const std::string& where) {
    ++g_unhandled;
    // This text stays for a null pointer and for thrown values not derived from std::exception.
    std::string what = "unknown exception";
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Write(Level::Error, "Unhandled exception in " + where + ": " + what);
}

std::int64_t CoreLog::UnhandledExceptionCount() { return g_unhandled.load(); }

} // namespace Engine

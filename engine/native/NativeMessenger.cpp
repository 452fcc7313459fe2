/*
 * Routes a message to the installed sink, or else to the current App, or else drops it with a
 * single warning.
 */
#include "engine/native/NativeMessenger.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/core/App.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}
NativeMessenger::Sink& CurrentSink() {
    static NativeMessenger::Sink sink;
    return sink;
}
std::atomic<bool> g_reportedNoApp{false};
} // namespace

void NativeMessenger::Send(const std::string& objectName, const std::string& method, const std::string& argument) {
    Sink sink;
    {
        // The sink is copied under the lock and called outside it, because one that calls Send or
        // SetSink would otherwise lock a non-recursive mutex twice.
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(objectName, method, argument);
        return;
    }
    if (App* app = App::Current()) {
        app->PostMessage(objectName, method, argument);
        return;
    }
    // exchange returns the old value, so one thread alone logs, even when several arrive together.
    if (!g_reportedNoApp.exchange(true))
        Log::Warning("Native message '" + method + "' to '" + objectName + "' dropped: no app is running");
}

void NativeMessenger::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

} // namespace Engine

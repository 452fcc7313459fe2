#pragma once
#include <functional>
#include <string>

namespace Engine {

// The way back from the native plug-in: a message with one string argument addressed to an object by
// name, delivered on the main thread at the message step of the next frame. Callable from any thread.
class NativeMessenger {
public:
    using Sink = std::function<void(const std::string& objectName, const std::string& method, const std::string& argument)>;

    // Posts to the running App; without one the message is dropped and logged once.
    static void Send(const std::string& objectName, const std::string& method, const std::string& argument = {});
    // Tests capture messages here instead; null restores the App.
    static void SetSink(Sink sink);
};

} // namespace Engine

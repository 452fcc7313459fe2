#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// Messages to named objects (the native plug-in's replies). Posted from any thread; taken on the main
// thread at the message step of the frame.
class MessageQueue {
public:
    struct Message {
        std::string ObjectName;
        std::string Method;
        std::string Payload;
    };

    void Post(std::string objectName, std::string method, std::string payload);
    std::vector<Message> TakeAll();
    bool Empty() const;
    // Appends the other queue's pending messages (used when a scene replaces another).
    void MoveFrom(MessageQueue& other);

private:
    mutable std::mutex _mutex;
    std::vector<Message> _messages;
};

} // namespace Engine

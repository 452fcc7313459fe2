/*
 * Collects messages under a mutex and hands them over in posting order, as one batch that leaves
 * the queue empty.
 */
#include "engine/core/MessageQueue.h"

namespace Engine {

void MessageQueue::Post(std::string objectName, std::string method, std::string payload) {
    std::lock_guard lock(_mutex);
    _messages.push_back({std::move(objectName), std::move(method), std::move(payload)});
}

std::vector<MessageQueue::Message> MessageQueue::TakeAll() {
    std::lock_guard lock(_mutex);
    std::vector<Message> taken;
    taken.swap(_messages);
    return taken;
}

bool MessageQueue::Empty() const {
    std::lock_guard lock(_mutex);
    return _messages.empty();
}

void MessageQueue::MoveFrom(MessageQueue& other) {
    if (&other == this) return;
    // The other queue's lock is released before this one is taken, so two opposite moves cannot
    // deadlock.
    std::vector<Message> moved = other.TakeAll();
    std::lock_guard lock(_mutex);
    for (auto& m : moved) _messages.push_back(std::move(m));
}

} // namespace Engine

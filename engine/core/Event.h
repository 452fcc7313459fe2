#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A small subscribable list of callbacks. Subscribe returns a token for Unsubscribe. Callbacks added
// or removed while the event is raised take effect from the next Invoke.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    std::size_t Subscribe(Callback callback) {
        _entries.push_back({++_nextToken, std::move(callback)});
        return _nextToken;
    }
    void Unsubscribe(std::size_t token) {
        for (auto& entry : _entries) {
            if (entry.Token == token) entry.Callback = nullptr;
        }
        if (_raising == 0) Compact();
    }
    void Clear() {
        for (auto& entry : _entries) entry.Callback = nullptr;
        if (_raising == 0) _entries.clear();
    }
    void Invoke(Args... args) {
        ++_raising;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the callback may unsubscribe itself while it runs.
            Callback callback = _entries[i].Callback;
            if (callback) callback(args...);
        }
        if (--_raising == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : _entries) n += entry.Callback ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        std::size_t Token;
        std::function<void(Args...)> Callback;
    };
    void Compact() {
        std::erase_if(_entries, [](const Entry& e) { return !e.Callback; });
    }
    std::vector<Entry> _entries;
    std::size_t _nextToken = 0;
    int _raising = 0;
};

} // namespace Engine

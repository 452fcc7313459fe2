#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
// What a Subscription needs of its event, whatever the event's arguments.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Unsubscribe(std::size_t token) = 0;
};
} // namespace Detail

// A subscription that ends itself: the callback is unsubscribed when the handle is destroyed or reset,
// and nothing happens when the event is gone first, so neither side has to outlive the other.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::EventCore> event, std::size_t token) : _event(std::move(event)), _token(token) {}
    Subscription(Subscription&& other) noexcept : _event(std::move(other._event)), _token(other._token) {
        other._event.reset();
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _event = std::move(other._event);
            _token = other._token;
            other._event.reset();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes now.
    void Reset() {
        if (const std::shared_ptr<Detail::EventCore> event = _event.lock()) event->Unsubscribe(_token);
        _event.reset();
    }
    // Subscribed to an event that still exists.
    bool Active() const { return !_event.expired(); }

private:
    std::weak_ptr<Detail::EventCore> _event;
    std::size_t _token = 0;
};

// Subscriptions kept together, ended together when the list is cleared or destroyed.
class Subscriptions {
public:
    void Add(Subscription subscription) { _list.push_back(std::move(subscription)); }
    void Clear() { _list.clear(); }
    std::size_t Count() const { return _list.size(); }

private:
    std::vector<Subscription> _list;
};

// A small subscribable list of callbacks. Subscribe returns a token for Unsubscribe; Connect returns
// a Subscription that unsubscribes itself. Callbacks added or removed while the event is raised take
// effect from the next Invoke. A copy of an event has the same callbacks and subscriptions of its own.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event& other) : _core(std::make_shared<Core>(*other._core)) {}
    Event& operator=(const Event& other) {
        if (this != &other) _core = std::make_shared<Core>(*other._core);
        return *this;
    }

    std::size_t Subscribe(Callback callback) { return _core->Subscribe(std::move(callback)); }
    [[nodiscard]] Subscription Connect(Callback callback) {
        const std::size_t token = _core->Subscribe(std::move(callback));
        return Subscription(std::weak_ptr<Detail::EventCore>(_core), token);
    }
    void Unsubscribe(std::size_t token) { _core->Unsubscribe(token); }
    void Clear() { _core->Clear(); }
    void Invoke(Args... args) {
        // Held: a callback may destroy the event's owner while it runs.
        const std::shared_ptr<Core> core = _core;
        core->Invoke(args...);
    }
    std::size_t Count() const { return _core->Count(); }
    bool Empty() const { return Count() == 0; }

private:
    class Core final : public Detail::EventCore {
    public:
        Core() = default;
        Core(const Core& other) : _entries(other._entries), _nextToken(other._nextToken) {}

        std::size_t Subscribe(Callback callback) {
            _entries.push_back({++_nextToken, std::move(callback)});
            return _nextToken;
        }
        void Unsubscribe(std::size_t token) override {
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

    std::shared_ptr<Core> _core;
};

} // namespace Engine

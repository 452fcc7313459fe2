#pragma once
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "rules/ListExtensions.h"

namespace CorvaneLab {

// A stack over a list: the top is the list's last element. Header-only so the rules core can use it
// for decks without linking the UI library.
template <typename T>
class ExtendedStack {
public:
    ExtendedStack() = default;
    explicit ExtendedStack(std::vector<T> items) : _items(std::move(items)) {}

    void Push(T item) { _items.push_back(std::move(item)); }
    // Popping or peeking an empty stack is a programming fault.
    T Pop() {
        if (_items.empty()) throw std::out_of_range("Stack is empty");
        T item = std::move(_items.back());
        _items.pop_back();
        return item;
    }
    const T& Peek() const {
        if (_items.empty()) throw std::out_of_range("Stack is empty");
        return _items.back();
    }
    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return false;
        _items.erase(it);
        return true;
    }
    bool Contains(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    void Shuffle() { ListExtensions::Shuffle(_items); }
    void Clear() { _items.clear(); }
    // Bottom to top.
    const std::vector<T>& Items() const { return _items; }

private:
    std::vector<T> _items;
};

} // namespace CorvaneLab

#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace CorvaneLab {

// The open popups in the order they were opened; the current popup is the most recent one.
// Kept apart from the controller so the ordering rules can be checked without a scene.
template <class T>
class PopupStack {
public:
    bool Contains(const T* popup) const { return std::find(_items.begin(), _items.end(), popup) != _items.end(); }

    // Opening makes the popup current; a popup already open is not added twice.
    void Push(T* popup) {
        if (popup == nullptr) return;
        if (!Contains(popup)) _items.push_back(popup);
        _current = popup;
    }

    // Closing hands the current role to the most recently opened popup left, or to none.
    bool Remove(const T* popup) {
        const auto it = std::find(_items.begin(), _items.end(), popup);
        if (it == _items.end()) return false;
        _items.erase(it);
        _current = _items.empty() ? nullptr : _items.back();
        return true;
    }

    T* Current() const { return _current; }
    bool Empty() const { return _items.empty(); }
    std::size_t Count() const { return _items.size(); }
    const std::vector<T*>& Items() const { return _items; }

    // Newest first, copied so that closing popups while walking it is safe.
    std::vector<T*> MostRecentFirst() const { return {_items.rbegin(), _items.rend()}; }

    bool Any(auto predicate) const { return std::any_of(_items.begin(), _items.end(), predicate); }

private:
    std::vector<T*> _items;
    T* _current = nullptr;
};

} // namespace CorvaneLab

#pragma once
#include <any>
#include <cstddef>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class AlphaGroup;
class Button;
class RectTransform;
}

namespace CorvaneLab {

template <class T>
class RecyclableListHandler;

// A row of a list that reports taps with its index and data. The button is the one on the same object;
// a row without one logs an error and never reports taps.
class ClickableListItem : public Engine::Component {
public:
    ClickableListItem() = default;
    // A copy looks its button up again on its own object.
    ClickableListItem(const ClickableListItem& other) : Engine::Component(other) {}

    int Index = -1;
    std::any Data;
    std::function<void(int index, const std::any& data)> OnListItemClicked;

    Engine::RectTransform* RectT() const;
    Engine::AlphaGroup* CG() const;

    void Start() override;
    void OnDestroy() override;
    virtual void OnButtonClicked();

private:
    Engine::Button* _uiButton = nullptr;
    Engine::Subscription _click;
};

// A row view of a recycling list over data of type T: made once by the pool (Initialize), then set up
// with new data every time it is placed (Setup) and told when it goes back to the pool (Removed).
template <class T>
class RecyclableListItem : public ClickableListItem {
public:
    RecyclableListItem() = default;
    RecyclableListItem(const RecyclableListItem& other) : ClickableListItem(other) {}

    virtual void Initialize(RecyclableListHandler<T>& /*handler*/, const T& /*dataObject*/) {}
    virtual void Setup(const T& dataObject) = 0;
    virtual void Removed() {}
};

} // namespace CorvaneLab

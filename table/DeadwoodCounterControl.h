#pragma once
#include <optional>

#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

// "Deadwood: 12" beside a hand.
class DeadwoodCounterControl : public Engine::Component {
public:
    Engine::Text* Text = nullptr;

    void Show();
    void Hide();
    bool IsShown() const;
    // Without a value: the deadwood of the hand whose turn it is.
    void UpdateRender(std::optional<int> deadwoodValue = std::nullopt);
    std::optional<int> ShownValue() const { return _value; }

private:
    std::optional<int> _value;
};

} // namespace CorvaneLab

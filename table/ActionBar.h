#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "rules/ActionNames.h"

namespace CorvaneLab {

class ActionButton;

// The player's call buttons (Pass, Knock, Gin, Big Gin): at most one shows at a time.
class ActionBar {
public:
    void Add(ActionButton& button) { _buttons.push_back(&button); }
    const std::vector<ActionButton*>& Buttons() const { return _buttons; }

    // Shows the button of `id` and hides the others at once.
    Engine::Tween Show(ActionNames id, bool animate);
    Engine::Tween Hide(ActionNames id, bool animate);
    void HideAll(bool animate);
    void SetupAll();
    void HideGlows();
    // None for an id without a button.
    ActionButton* Get(ActionNames id) const;

private:
    std::vector<ActionButton*> _buttons;
};

} // namespace CorvaneLab

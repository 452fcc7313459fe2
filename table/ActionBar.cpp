#include "table/ActionBar.h"

#include "table/ActionButton.h"

namespace CorvaneLab {

Engine::Tween ActionBar::Show(ActionNames id, bool animate) {
    Engine::Tween shown;
    bool found = false;
    for (ActionButton* button : _buttons) {
        if (!found && button->Id == id) {
            found = true;
            shown = button->Show(animate);
        } else {
            button->Hide(false);
        }
    }
    return shown;
}

Engine::Tween ActionBar::Hide(ActionNames id, bool animate) {
    if (ActionButton* button = Get(id)) return button->Hide(animate);
    return {};
}

void ActionBar::HideAll(bool animate) {
    for (ActionButton* button : _buttons) button->Hide(animate);
}

void ActionBar::SetupAll() {
    for (ActionButton* button : _buttons) button->Setup();
}

void ActionBar::HideGlows() {
    for (ActionButton* button : _buttons) button->HideGlow();
}

ActionButton* ActionBar::Get(ActionNames id) const {
    for (ActionButton* button : _buttons)
        if (button->Id == id) return button;
    return nullptr;
}

} // namespace CorvaneLab

#pragma once
#include "table/ActionButton.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

// Shows, under its label, the deadwood the player keeps after the best discard.
class KnockButton : public ActionButton {
public:
    Engine::Text* ValueText = nullptr;

    KnockButton() { Id = ActionNames::Knock; }
    Engine::Tween Show(bool animate) override;
};

} // namespace CorvaneLab

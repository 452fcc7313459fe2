#pragma once
#include <cstddef>
#include <optional>

#include "table/ActionButton.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

// Shows, under its label, the deadwood the player keeps after the best discard, in the language of
// the moment.
class KnockButton : public ActionButton {
public:
    Engine::Text* ValueText = nullptr;

    explicit KnockButton(const TableContext& table) : ActionButton(table) { Id = ActionNames::Knock; }
    void Awake() override;
    void OnDestroy() override;
    Engine::Tween Show(bool animate) override;

private:
    void ShowValue();

    std::optional<int> _value;
    Engine::Subscription _languageChanged;
};

} // namespace CorvaneLab

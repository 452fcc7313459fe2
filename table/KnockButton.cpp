#include "table/KnockButton.h"

#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "table/UIController.h"

namespace CorvaneLab {

void KnockButton::Awake() {
    _languageChanged = Engine::Localization::Instance().LanguageChanged.Connect([this] { ShowValue(); });
}

void KnockButton::OnDestroy() { _languageChanged.Reset(); }

Engine::Tween KnockButton::Show(bool animate) {
    const UIController* table = UIController::Instance();
    const GameContext* context = table ? table->Context() : nullptr;
    if (ValueText && context && context->GameSave() && table->Computer())
        _value = table->Computer()->GetMinimumDeadwoodValue(context->CurrentHand().GetCards()).Value;
    ShowValue();
    return ActionButton::Show(animate);
}

void KnockButton::ShowValue() {
    const UIController* table = UIController::Instance();
    if (ValueText && table && _value) ValueText->SetText(table->Services().DeadwoodCounterText(*_value));
}

} // namespace CorvaneLab

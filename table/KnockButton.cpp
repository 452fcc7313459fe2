#include "table/KnockButton.h"

#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "table/TableContext.h"
#include "table/TableGame.h"

namespace CorvaneLab {

void KnockButton::Awake() {
    _languageChanged = _table.Texts.LanguageChanged.Connect([this] { ShowValue(); });
}

void KnockButton::OnDestroy() { _languageChanged.Reset(); }

Engine::Tween KnockButton::Show(bool animate) {
    const GameContext* context = _table.Game.Context();
    const GameComputer* computer = _table.Game.Computer();
    if (ValueText && context && context->GameSave() && computer)
        _value = computer->GetMinimumDeadwoodValue(context->CurrentHand().GetCards()).Value;
    ShowValue();
    return ActionButton::Show(animate);
}

void KnockButton::ShowValue() {
    if (ValueText && _value) ValueText->SetText(_table.Game.Texts().DeadwoodCounterText(*_value));
}

} // namespace CorvaneLab

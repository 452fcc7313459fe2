#include "table/KnockButton.h"

#include "engine/ui/Text.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "table/UIController.h"

namespace CorvaneLab {

Engine::Tween KnockButton::Show(bool animate) {
    const UIController* table = UIController::Instance();
    const GameContext* context = table ? table->Context() : nullptr;
    if (ValueText && context && context->GameSave() && table->Computer()) {
        const DeadwoodValueInfo best = table->Computer()->GetMinimumDeadwoodValue(context->CurrentHand().GetCards());
        ValueText->SetText(table->Services().DeadwoodCounterText(best.Value));
    }
    return ActionButton::Show(animate);
}

} // namespace CorvaneLab

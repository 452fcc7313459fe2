#include "table/DiscardPileHighlight.h"

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "table/TableContext.h"
#include "table/TableGame.h"

namespace CorvaneLab {

bool DiscardPileHighlight::IsShown() const { return GetObject()->ActiveSelf(); }

Engine::Tween DiscardPileHighlight::Show() {
    if (IsShown()) return {};
    GetObject()->SetActive(true);
    // The object is already active here, so without a group the frame appears at once.
    if (AlphaGroup == nullptr) return {};
    AlphaGroup->SetAlpha(0);
    return AlphaGroup->DoFade(1, AnimationDuration);
}

Engine::Tween DiscardPileHighlight::Hide() {
    Engine::Object* self = GetObject();
    if (AlphaGroup == nullptr) {
        self->SetActive(false);
        return {};
    }
    return AlphaGroup->DoFade(0, AnimationDuration).OnComplete([self] { self->SetActive(false); });
}

void DiscardPileHighlight::OnPointerClick(Engine::PointerEventData& /*data*/) {
    _table.Game.Sound().PlaySound(Sfx::CommonTap);
    _table.Game.Triggers().Trigger(StateTrigger::ConfirmDiscard);
}

} // namespace CorvaneLab

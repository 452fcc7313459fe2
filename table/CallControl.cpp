#include "table/CallControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"

namespace CorvaneLab {

bool CallControl::IsShown() const { return GetObject()->ActiveSelf(); }

Engine::Sequence CallControl::Show(ActionNames actionId, double showDuration) {
    Engine::Tweens::KillById(AnimationId, false);
    const GameContext* context = _table.Game.Context();
    const bool multiplayer = context != nullptr && context->MultiplayerGame;
    Engine::Vec2 position = multiplayer ? MultiplayerGameOffset : CommonGameOffset;
    for (const CallPosition& entry : CallPositions) {
        if (entry.ActionId == actionId && entry.Multiplayer == multiplayer) {
            position.Y += entry.OffsetY;
            break;
        }
    }
    if (Rt) Rt->SetAnchoredPosition(position);
    if (CallText) CallText->SetText(_table.Game.Texts().CallTerm(actionId));
    if (CallerText) {
        CallerText->SetText(_table.Game.Texts().SideName(Side));
        // Once the hands lie open each is named beside it: the banner does not name the side again.
        const HandControl& hand = _table.Widgets.GetHandControl(Side);
        const bool handNamed = hand.OwnerTag && hand.OwnerTag->GetObject()->ActiveInHierarchy();
        if (Engine::Object* tab = CallerText->GetObject()->Parent()) tab->SetActive(!handNamed);
    }
    Engine::Object* self = GetObject();
    self->SetActive(true);
    Engine::Sequence s = Engine::Tweens::NewSequence();
    s.SetId(AnimationId);
    if (AlphaGroup) {
        AlphaGroup->SetAlpha(0);
        s.Append(AlphaGroup->DoFade(1, AnimationDuration));
    } else {
        s.AppendInterval(AnimationDuration);
    }
    s.AppendInterval(showDuration);
    if (AlphaGroup) s.Append(AlphaGroup->DoFade(0, AnimationDuration));
    else s.AppendInterval(AnimationDuration);
    s.AppendCallback([self] { self->SetActive(false); });
    return s;
}

} // namespace CorvaneLab

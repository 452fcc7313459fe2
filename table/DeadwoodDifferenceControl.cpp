#include "table/DeadwoodDifferenceControl.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "rules/GameContext.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

void DeadwoodDifferenceControl::Awake() {
    ApplyColors(_table.Data.HandDeadwoodBackgroundGradient, _table.Data.HandDeadwoodBorderColor,
                _table.Data.HandDeadwoodTextColor);
}

Engine::Sequence DeadwoodDifferenceControl::Showcase(bool showDifference) {
    TableGame& game = _table.Game;
    const GameContext* context = game.Context();
    int p = 0, o = 0;
    if (context && context->GameSave() && context->GameSave()->Hands.size() >= 2) {
        p = context->PlayerHand().GetDeadwoodValue();
        o = context->OpponentHand().GetDeadwoodValue();
    }
    if (Rt) Rt->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, CommonSize);
    GetObject()->SetActive(true);
    Engine::Sequence s = Engine::Tweens::NewSequence();
    if (CG) s.Insert(0, CG->DoFade(1, ShowHideAnimationDuration));
    const int difference = std::abs(p - o);
    if (showDifference) {
        if (Rt) s.Insert(0, Rt->DoSizeDelta({ExpandedSize, Rt->SizeDelta().Y}, 0.2));
        SetValueText(std::to_string(std::max(p, o)) + "-" + std::to_string(std::min(p, o)));
        s.AppendInterval(ShowDuration / 2);
        s.AppendCallback([&game] { game.Sound().PlaySound(Sfx::WhooshSoft); });
        s.AppendCallback([this, difference] { SetValueText(std::to_string(difference)); });
        if (Rt) s.Append(Rt->DoSizeDelta({CommonSize, Rt->SizeDelta().Y}, 0.2));
        else s.AppendInterval(0.2);
        s.AppendInterval(ShowDuration / 2);
    } else {
        SetValueText(std::to_string(difference));
        s.AppendInterval(ShowDuration);
    }
    return s;
}

Engine::Tween DeadwoodDifferenceControl::Hide() {
    Engine::Object* self = GetObject();
    Engine::RectTransform* rt = Rt;
    // With nothing to fade, the reset happens at once and the returned tween is empty.
    if (CG == nullptr) {
        if (rt) rt->SetAnchoredPosition({0, 0});
        self->SetActive(false);
        return {};
    }
    // The reset waits for the end of the fade; earlier, the still visible circle would jump to the
    // origin.
    return CG->DoFade(0, ShowHideAnimationDuration).OnComplete([self, rt] {
        if (rt) rt->SetAnchoredPosition({0, 0});
        self->SetActive(false);
    });
}

} // namespace CorvaneLab

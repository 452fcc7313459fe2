#include "table/DeadwoodPanelControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/HandLayout.h"
#include "table/CardPool.h"
#include "table/TableContext.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

void DeadwoodPanelControl::Setup(float positionY, const std::vector<Engine::Vec2>& deadwoodCardPositions) {
    if (Rt) {
        const float centreX = deadwoodCardPositions.empty()
                                  ? 0.0f
                                  : (deadwoodCardPositions.front().X + deadwoodCardPositions.back().X) / 2;
        Rt->SetAnchoredPosition({centreX, positionY});
    }
    const Engine::Vec2 card = _table.Pool.CardSize();
    const float firstX = deadwoodCardPositions.empty() ? 0.0f : deadwoodCardPositions.front().X;
    const float lastX = deadwoodCardPositions.empty() ? 0.0f : deadwoodCardPositions.back().X;
    _desiredSizeDelta = {HandLayout::DeadwoodPanelWidth(firstX, lastX, card.X, static_cast<float>(Padding.Left),
                                                        static_cast<float>(Padding.Right)),
                         card.Y + static_cast<float>(Padding.Top + Padding.Bottom)};
}

Engine::Sequence DeadwoodPanelControl::Show() {
    Engine::Tweens::CompleteById(AnimationId);
    if (Background) Background->SetColor(_table.Data.DeadwoodPanelBackgroundColor);
    if (Border) Border->SetColor(_table.Data.DeadwoodPanelBorderColor);
    GetObject()->SetActive(true);
    Engine::Sequence s = Engine::Tweens::NewSequence();
    s.SetId(AnimationId);
    if (CG) {
        CG->SetAlpha(0);
        s.Insert(0, CG->DoFade(1, AnimationDuration));
    }
    if (Rt) s.Insert(0, Rt->DoSizeDelta(_desiredSizeDelta, AnimationDuration));
    return s;
}

Engine::Tween DeadwoodPanelControl::Hide(bool animate) {
    Engine::Object* self = GetObject();
    if (!animate || CG == nullptr) {
        // The alpha is cleared here too, so both ways of hiding leave the panel transparent.
        if (CG) CG->SetAlpha(0);
        self->SetActive(false);
        return {};
    }
    return CG->DoFade(0, AnimationDuration).SetId(AnimationId).OnComplete([self] { self->SetActive(false); });
}

} // namespace CorvaneLab

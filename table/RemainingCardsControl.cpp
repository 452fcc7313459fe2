#include "table/RemainingCardsControl.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "table/GameScreen.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"

namespace CorvaneLab {

bool RemainingCardsControl::IsShowing() const { return GetObject()->ActiveSelf(); }

Engine::Tween RemainingCardsControl::Show() {
    if (IsShowing()) return {};
    Engine::Tweens::CompleteById(AnimationId);
    _table.Game.PlayerSettings().SetShowingRemainingCardsTooltip(true);
    _dragging = false;
    GetObject()->SetActive(true);
    if (CG) CG->SetAlpha(0);
    UpdateRender();
    if (CG == nullptr) return {};
    return CG->DoFade(1, ShowHideAnimationDuration).SetId(AnimationId);
}

void RemainingCardsControl::UpdateRender() {
    if (!IsShowing()) return;
    const GameContext* context = _table.Game.Context();
    if (context == nullptr || context->GameSave() == nullptr || context->GameSave()->Hands.size() < 2) return;
    std::vector<Card> remaining = context->OpponentHand().GetCards();
    const std::vector<Card>& stock = context->StockPile();
    remaining.insert(remaining.end(), stock.begin(), stock.end());
    for (const CardValueItem& cell : CardValueItems) {
        if (cell.Text == nullptr) continue;
        const bool unseen = std::find(remaining.begin(), remaining.end(), Card(cell.CardSuit, cell.CardType)) !=
                            remaining.end();
        cell.Text->GetObject()->SetActive(unseen);
    }
}

Engine::Tween RemainingCardsControl::Hide(bool animate) {
    Engine::Tweens::CompleteById(AnimationId);
    Engine::Object* self = GetObject();
    // Ends a drag in progress, so a pointer still held down cannot move the panel while it fades.
    _dragging = false;
    if (!animate || CG == nullptr) {
        if (CG) CG->SetAlpha(0);
        self->SetActive(false);
        return {};
    }
    // The object is deactivated when the fade completes; doing it at once would hide the panel
    // before the fade could be seen.
    return CG->DoFade(0, ShowHideAnimationDuration).SetId(AnimationId).OnComplete([self] { self->SetActive(false); });
}

void RemainingCardsControl::OnClose() {
    _table.Game.Sound().PlaySound(Sfx::CommonTap);
    Hide(true);
    _table.Game.PlayerSettings().SetShowingRemainingCardsTooltip(false);
}

void RemainingCardsControl::OnBeginDrag(Engine::PointerEventData& data) {
    const GameContext* context = _table.Game.Context();
    if (Rt == nullptr || AllowedAreaRt == nullptr || (context && context->Busy)) return;
    _dragging = true;
    _allowedCorners = AllowedAreaRt->GetWorldCorners();
    _moveOffset = Rt->Position() - data.WorldPosition;
}

void RemainingCardsControl::OnDrag(Engine::PointerEventData& data) {
    if (!_dragging || Rt == nullptr) return;
    _table.Widgets.GameScreen().UpdateLastActiveAt();
    const Engine::Vec2 before = Rt->Position();
    const Engine::Vec2 target = data.WorldPosition + _moveOffset;
    Rt->SetPosition(target);
    _currentCorners = Rt->GetWorldCorners();
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const bool inside = _currentCorners[0].X >= _allowedCorners[0].X && _currentCorners[2].X <= _allowedCorners[2].X &&
                        _currentCorners[2].Y <= _allowedCorners[2].Y && _currentCorners[0].Y >= _allowedCorners[0].Y;
    if (!inside) Rt->SetPosition(before);
}

void RemainingCardsControl::OnEndDrag(Engine::PointerEventData& /*data*/) { _dragging = false; }

} // namespace CorvaneLab

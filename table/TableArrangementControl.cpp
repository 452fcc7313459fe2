#include "table/TableArrangementControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "table/AccessibilityControl.h"
#include "table/BottomTipControl.h"
#include "table/CallControl.h"
#include "table/CardItem.h"
#include "table/CardsPlayedTipControl.h"
#include "table/DealLabelControl.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DiscardPile.h"
#include "table/DiscardPileHighlight.h"
#include "table/DrawTipControl.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/RemainingCardsControl.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"
#include "table/UIController.h"
#include "ui/ReferenceContentFitter.h"

namespace CorvaneLab {
namespace {

template <typename T>
Engine::Object* ObjectOfControl(const T* control) {
    return control ? control->GetObject() : nullptr;
}

void PlaceAt(Engine::Object* object, Engine::Vec2 position) {
    if (Engine::RectTransform* rt = object ? Engine::RectTransform::Of(object) : nullptr) rt->SetAnchoredPosition(position);
}

// The hands lie open: they keep the rows they were shown in until the next deal.
bool HandsLieOpen(const UIController& table) {
    const std::optional<StateNames> state = table.FlowState().CurrentStateId();
    if (!state) return false;
    return *state == StateNames::HandDisclosure || *state == StateNames::RoundResult || *state == StateNames::GameResult;
}

} // namespace

void TableArrangementControl::Setup(const TableLayout& layout) {
    _layout = layout;
    _tall = false;
    _setUp = true;
}

void TableArrangementControl::Update(float /*deltaTime*/) {
    SetLayout();
    if (_cardsPending && TryPlaceCards()) _cardsPending = false;
}

std::optional<double> TableArrangementControl::NextUpdateDue() const {
    return _cardsPending ? std::optional<double>(0.0) : std::nullopt;
}

void TableArrangementControl::SetLayout() {
    if (!_setUp || Window == nullptr || !_layout.Tall) return;
    const Engine::Vec2 size = Window->Size();
    if (size.X <= 0 || size.Y <= 0) return;
    const bool tall = &_layout.For(size.X / size.Y) != &_layout;
    if (tall == _tall) return;
    _tall = tall;
    Apply(Current());
}

void TableArrangementControl::Apply(const TableLayout& layout) {
    if (Canvas) Canvas->SetReferenceResolution(layout.ReferenceResolution);
    if (Content) {
        Content->ReferenceSize = layout.ReferenceResolution;
        Content->SetLayout();
    }
    for (ReferenceContentFitter* layer : PopupLayers) {
        if (layer == nullptr) continue;
        layer->ReferenceSize = layout.PopupReferenceResolution;
        layer->SetLayout();
    }
    if (Table == nullptr) return;
    UIController& t = *Table;
    const std::pair<Engine::Object*, Engine::Vec2> places[] = {
        {ObjectOfControl(t.ScoreControl), layout.ScorePosition},
        {ObjectOfControl(t.StockPile), layout.StockPosition},
        {ObjectOfControl(t.DiscardPile), layout.DiscardPosition},
        {ObjectOfControl(t.DiscardPileHighlight), layout.DiscardPosition},
        {t.DiscardPileDropArea ? t.DiscardPileDropArea->GetObject() : nullptr, layout.DiscardPosition},
        {ObjectOfControl(t.OpponentDeadwood), layout.OpponentDeadwoodPosition},
        {ObjectOfControl(t.DeadwoodLabelText), layout.DeadwoodLabelPosition},
        {ObjectOfControl(t.DealLabelControl), layout.DealLabelPosition},
        {t.NewGameButton, layout.NewGameButtonPosition},
        {t.RemainingCardsTooltipButton, layout.CardsButtonPosition},
        {ObjectOfControl(t.CardsPlayedTipControl), layout.CardsPlayedTipPosition},
        {ObjectOfControl(t.RemainingCardsControl), layout.RemainingCardsPosition},
        {ObjectOfControl(t.BottomTipControl), layout.BottomTipPosition},
        {ObjectOfControl(t.DrawTipControl), layout.DrawTipPosition},
    };
    for (const auto& [object, position] : places) PlaceAt(object, position);
    for (Engine::RectTransform* mask : StockMasks)
        if (mask) mask->SetAnchoredPosition(layout.StockPosition);
    for (Engine::RectTransform* mask : DiscardMasks)
        if (mask) mask->SetAnchoredPosition(layout.DiscardPosition);
    if (CallControl* call = t.OpponentCallControl) {
        call->CommonGameOffset = call->MultiplayerGameOffset = layout.OpponentCallOffset;
        PlaceAt(call->GetObject(), layout.OpponentCallOffset);
    }
    if (t.ScoreControl) Engine::RectTransform::Of(t.ScoreControl->GetObject())->SetLocalScale(layout.ScoreScale);
    for (CallControl* call : {t.PlayerCallControl, t.OpponentCallControl})
        if (call && call->Rt) call->Rt->SetLocalScale(layout.CallScale);
    if (OpponentHandControl* hand = t.OpponentHandControl) {
        hand->SetPositions(layout.OpponentPosition, layout.OpponentPosition);
        hand->PlayScale = layout.OpponentPlayScale;
        hand->ForgetContainerHeight();
    }
    if (PlayerHandControl* hand = t.PlayerHandControl) hand->ForgetContainerHeight();
    // The player's side: its places depend on the large-cards option too.
    if (t.Accessibility) t.Accessibility->UseLayout(layout);
    PlaceNamed(layout);
    _cardsPending = true;
    if (TryPlaceCards()) _cardsPending = false;
    Changed.Invoke(layout);
}

void TableArrangementControl::PlaceNamed(const TableLayout& layout) {
    if (NamedRoot == nullptr) return;
    // What the arrangement names is remembered as built the first time, and put back where the
    // arrangement does not name it.
    for (const auto& [name, place] : layout.Widgets) {
        if (_built.count(name)) continue;
        if (Engine::Object* object = NamedRoot->FindDeep(name))
            if (const Engine::RectTransform* rt = Engine::RectTransform::Of(object))
                _built[name] = {rt->AnchoredPosition(), rt->LocalScale().X};
    }
    for (const auto& [name, built] : _built) {
        Engine::Object* object = NamedRoot->FindDeep(name);
        Engine::RectTransform* rt = object ? Engine::RectTransform::Of(object) : nullptr;
        if (rt == nullptr) continue;
        const auto named = layout.Widgets.find(name);
        const WidgetPlace& place = named != layout.Widgets.end() ? named->second : built;
        rt->SetAnchoredPosition(place.Position);
        rt->SetLocalScale(place.Scale);
    }
}

bool TableArrangementControl::TryPlaceCards() {
    if (Table == nullptr) return true;
    UIController& t = *Table;
    const GameContext* context = t.Context();
    if ((context && context->Busy) || HandsLieOpen(t)) return false;
    for (HandControl* hand : {static_cast<HandControl*>(t.OpponentHandControl), static_cast<HandControl*>(t.PlayerHandControl)}) {
        if (hand == nullptr) continue;
        hand->ResetScale();
        if (!hand->Cards.empty() && hand->Hand() != nullptr) hand->Arrange(CardArrangeOrder::Immediately).Complete();
    }
    for (CardPile* pile : {static_cast<CardPile*>(t.StockPile), static_cast<CardPile*>(t.DiscardPile)}) {
        if (pile == nullptr) continue;
        const Engine::RectTransform* root = pile->CardsRootOrSelf();
        if (root == nullptr) continue;
        for (CardItem* item : pile->Cards)
            if (item && item->Rt) item->Rt->SetPosition(root->Position());
    }
    return true;
}

} // namespace CorvaneLab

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
#include "table/TableGame.h"
#include "table/TableWidgets.h"
#include "table/UIController.h"
#include "ui/ReferenceContentFitter.h"

namespace CorvaneLab {
namespace {

void PlaceAt(Engine::Object& object, Engine::Vec2 position) {
    if (Engine::RectTransform* rt = Engine::RectTransform::Of(&object)) rt->SetAnchoredPosition(position);
}

// The hands lie open: they keep the rows they were shown in until the next deal.
bool HandsLieOpen(const TableGame& game) {
    const std::optional<StateNames> state = game.FlowState().CurrentStateId();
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
    const TableWidgets& w = _table.Widgets();
    if (!w.IsFilled()) return;
    const std::pair<Engine::Object*, Engine::Vec2> places[] = {
        {w.ScoreControl().GetObject(), layout.ScorePosition},
        {w.StockPile().GetObject(), layout.StockPosition},
        {w.DiscardPile().GetObject(), layout.DiscardPosition},
        {w.DiscardPileHighlight().GetObject(), layout.DiscardPosition},
        {w.DiscardPileDropArea().GetObject(), layout.DiscardPosition},
        {w.OpponentDeadwood().GetObject(), layout.OpponentDeadwoodPosition},
        {w.DeadwoodLabelText().GetObject(), layout.DeadwoodLabelPosition},
        {w.DealLabelControl().GetObject(), layout.DealLabelPosition},
        {&w.NewGameButton(), layout.NewGameButtonPosition},
        {&w.RemainingCardsTooltipButton(), layout.CardsButtonPosition},
        {w.CardsPlayedTipControl().GetObject(), layout.CardsPlayedTipPosition},
        {w.RemainingCardsControl().GetObject(), layout.RemainingCardsPosition},
        {w.BottomTipControl().GetObject(), layout.BottomTipPosition},
        {w.DrawTipControl().GetObject(), layout.DrawTipPosition},
    };
    for (const auto& [object, position] : places) PlaceAt(*object, position);
    for (Engine::RectTransform* mask : StockMasks)
        if (mask) mask->SetAnchoredPosition(layout.StockPosition);
    for (Engine::RectTransform* mask : DiscardMasks)
        if (mask) mask->SetAnchoredPosition(layout.DiscardPosition);
    CallControl& opponentCall = w.OpponentCallControl();
    opponentCall.CommonGameOffset = opponentCall.MultiplayerGameOffset = layout.OpponentCallOffset;
    PlaceAt(*opponentCall.GetObject(), layout.OpponentCallOffset);
    Engine::RectTransform::Of(w.ScoreControl().GetObject())->SetLocalScale(layout.ScoreScale);
    for (CallControl* call : {&w.PlayerCallControl(), &opponentCall})
        if (call->Rt) call->Rt->SetLocalScale(layout.CallScale);
    OpponentHandControl& opponent = w.OpponentHandControl();
    opponent.SetPositions(layout.OpponentPosition, layout.OpponentPosition);
    opponent.PlayScale = layout.OpponentPlayScale;
    opponent.ForgetContainerHeight();
    w.PlayerHandControl().ForgetContainerHeight();
    // The player's side: its places depend on the large-cards option too.
    w.Accessibility().UseLayout(layout);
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
    const TableWidgets& w = _table.Widgets();
    if (!w.IsFilled()) return true;
    const GameContext* context = _table.Game().Context();
    if ((context && context->Busy) || HandsLieOpen(_table.Game())) return false;
    for (HandControl* hand : {static_cast<HandControl*>(&w.OpponentHandControl()), static_cast<HandControl*>(&w.PlayerHandControl())}) {
        hand->ResetScale();
        if (!hand->Cards.empty() && hand->Hand() != nullptr) hand->Arrange(CardArrangeOrder::Immediately).Complete();
    }
    for (CardPile* pile : {static_cast<CardPile*>(&w.StockPile()), static_cast<CardPile*>(&w.DiscardPile())}) {
        const Engine::RectTransform* root = pile->CardsRootOrSelf();
        if (root == nullptr) continue;
        for (CardItem* item : pile->Cards)
            if (item && item->Rt) item->Rt->SetPosition(root->Position());
    }
    return true;
}

} // namespace CorvaneLab

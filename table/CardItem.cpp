#include "table/CardItem.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "engine/ui/Text.h"
#include "table/AccessibilityControl.h"
#include "table/CardContainer.h"
#include "table/DiscardPile.h"
#include "table/GameScreen.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"
#include "table/CardSkin.h"
#include "table/HintDisplay.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

CardItem::CardItem(const CardItem& other)
    : Engine::Component(other),
      FaceUp(other.FaceUp),
      Location(CardLocations::None),
      ReturnAnimationId(other.ReturnAnimationId),
      ConfirmationOffsetY(other.ConfirmationOffsetY),
      RaiseOffsetY(other.RaiseOffsetY),
      _table(other._table) {}

void CardItem::Awake() { RebindChildren(); }

void CardItem::RebindChildren() {
    Engine::Object* self = GetObject();
    if (self == nullptr) return;
    Rt = Engine::RectTransform::Of(self);
    Engine::Object* container = self->Find("Container");
    // Without a Container child the item itself is turned and searched for the pictures.
    ContainerRt = container ? Engine::RectTransform::Of(container) : Rt;
    Engine::Object* root = container ? container : self;
    // A missing child, or one without an Image, gives null, which the drawing methods test before
    // use.
    auto image = [root](const char* name) -> Engine::Image* {
        Engine::Object* child = root->Find(name);
        return child ? child->GetComponent<Engine::Image>() : nullptr;
    };
    Back = image("Back");
    Face = image("Face");
    Highlight = image("Highlight");
    Glow = root->Find("Glow");
    ComboMark = root->Find("ComboMark");
    if (ComboMark) {
        Engine::Object* shape = ComboMark->Find("Shape");
        Engine::Object* number = ComboMark->Find("Number");
        ComboShape = shape ? shape->GetComponent<Engine::Image>() : nullptr;
        ComboNumber = number ? number->GetComponent<Engine::Text>() : nullptr;
    }
}

CardItem* CardItem::SetCard(CorvaneLab::Card card) {
    Card = card;
    ComboIndex.reset();
    if (Face) Face->SetSprite(CardSkin::Face(card));
    ResetHighlight();
    return this;
}

// Drops a waiting meld but keeps ComboIndex, so turning the card up again brings its highlight and
// mark back.
CardItem* CardItem::SetFaceDown() {
    FaceUp = false;
    _comboWhenFaceUp.reset();
    if (Back) Back->GetObject()->SetActive(true);
    if (Face) Face->GetObject()->SetActive(false);
    if (Highlight && !FaceUp) Highlight->GetObject()->SetActive(false);
    UpdateComboMark();
    return this;
}

CardItem* CardItem::SetFaceUp() {
    // Must be set before SetCombo below, which ignores a card that is face down.
    FaceUp = true;
    if (Back) Back->GetObject()->SetActive(false);
    if (Face) Face->GetObject()->SetActive(true);
    if (Highlight) Highlight->GetObject()->SetActive(ComboIndex.has_value());
    if (_comboWhenFaceUp) {
        const int combo = *_comboWhenFaceUp;
        _comboWhenFaceUp.reset();
        SetCombo(combo);
    }
    UpdateComboMark();
    return this;
}

CardItem* CardItem::SetCardBack() {
    if (Back) Back->SetSprite(CardSkin::Back());
    return this;
}

// The container turns edge-on in the first half, the sides are swapped there, and it turns back in
// the second: a duration of 0.3 gives 0.15 each way. FaceUp changes only in that callback, so
// until halfway Reveal, Hide and SetComboWhenFaceUp still see the old side.
Engine::Sequence CardItem::Turn(bool toFaceUp, double duration) {
    Engine::Sequence turn = Engine::Tweens::NewSequence();
    turn.SetTarget(GetObject());
    // With nothing to rotate, the sequence only swaps the sides.
    if (ContainerRt == nullptr) {
        turn.AppendCallback([this, toFaceUp] { toFaceUp ? SetFaceUp() : SetFaceDown(); });
        return turn;
    }
    turn.Append(ContainerRt->DoLocalRotate({0, -90, 0}, duration / 2));
    turn.AppendCallback([this, toFaceUp] { toFaceUp ? SetFaceUp() : SetFaceDown(); });
    turn.Append(ContainerRt->DoLocalRotate({0, 0, 0}, duration / 2));
    return turn;
}

Engine::Sequence CardItem::Reveal() {
    if (FaceUp) return {};
    return Turn(true, _table.Animation.CardRevealAnimationDuration);
}

Engine::Sequence CardItem::Hide() {
    if (!FaceUp) return {};
    return Turn(false, _table.Animation.CardHideAnimationDuration);
}

void CardItem::ShowGlow() {
    if (Glow) Glow->SetActive(true);
}

void CardItem::HideGlow() {
    if (Glow) Glow->SetActive(false);
}

bool CardItem::IsGlowing() const { return Glow != nullptr && Glow->ActiveSelf(); }

Engine::Tween CardItem::Darken() {
    if (Face == nullptr) return {};
    return Face->DoColor(_table.Data.DarkenCardColor, TintSeconds);
}

void CardItem::ResetFade() {
    // White would wipe the meld's overlay colour.
    if (ComboIndex.has_value()) return;
    if (Face) Face->SetColor(Engine::Color::White());
}

// A later call replaces the waiting index; SetFaceDown, SetCard and ResetHighlight drop it.
void CardItem::SetComboWhenFaceUp(int comboIndex) {
    if (FaceUp) {
        SetCombo(comboIndex);
        return;
    }
    _comboWhenFaceUp = comboIndex;
}

void CardItem::ResetHighlight() {
    _comboWhenFaceUp.reset();
    ComboIndex.reset();
    if (Highlight) Highlight->GetObject()->SetActive(false);
    if (Face) Face->SetColor(Engine::Color::White());
    UpdateComboMark();
}

void CardItem::SetCombo(int comboIndex) {
    if (!FaceUp) return;
    ComboIndex = comboIndex;
    const ComboColor colours = _table.Data.GetCombinationColor(comboIndex);
    if (Face) Face->SetColor(colours.OverlayColor);
    if (Highlight) {
        Highlight->SetColor(colours.HighlightColor);
        Highlight->GetObject()->SetActive(true);
    }
    UpdateComboMark();
}

void CardItem::UpdateComboMark() {
    if (ComboMark == nullptr) return;
    const bool show = FaceUp && ComboIndex.has_value() && AccessibilityControl::IsOn(SettingNames::MeldPatterns);
    ComboMark->SetActive(show);
    if (!show) return;
    const int meld = *ComboIndex;
    // Circle, square and diamond in turn, each edged in its meld's colour and carrying its number.
    const int shape = meld % 3;
    if (ComboShape) {
        const float side = ComboShape->GetRectTransform()->Size().X;
        ComboShape->SetCornerRadius(shape == 0 ? side / 2 : 3.0f);
        ComboShape->GetRectTransform()->SetLocalEulerAngles({0, 0, shape == 2 ? 45.0f : 0.0f});
        ComboShape->SetBorder(4.0f, _table.Data.GetCombinationColor(meld).HighlightColor);
    }
    if (ComboNumber) ComboNumber->SetText(std::to_string(meld + 1));
}

Engine::Tween CardItem::MoveToLine(float offset, double duration) {
    if (Rt == nullptr) return {};
    const float y = _table.Widgets.PlayerHandControl().Position().CardPositionY + offset;
    if (duration <= 0) {
        Rt->SetAnchoredPosition({Rt->AnchoredPosition().X, y});
        return {};
    }
    return Rt->DoAnchorPosY(y, duration);
}

Engine::Tween CardItem::Raise(bool animate) { return MoveToLine(RaiseOffsetY, animate ? RiseSeconds : 0.0); }

Engine::Tween CardItem::AnimateConfirmation() { return MoveToLine(ConfirmationOffsetY, RiseSeconds); }

Engine::Tween CardItem::ResetConfirmation() {
    // Cleared even when the move cannot be made.
    ConfirmationPending = false;
    return MoveToLine(0, RiseSeconds);
}

void CardItem::OnPointerClick(Engine::PointerEventData& /*data*/) {
    TableGame& game = _table.Game;
    game.Sound().PlaySound(Sfx::CommonTap);
    if (_dragging) return;
    Engine::Tweens::CompleteById(ReturnAnimationId);
    _table.Widgets.GameScreen().UpdateLastActiveAt();
    switch (Location) {
    case CardLocations::Stock:
        game.Triggers().Trigger(StateTrigger::TakeStock);
        break;
    case CardLocations::Discard:
        game.Triggers().Trigger(StateTrigger::TakeDiscard, this);
        break;
    case CardLocations::Player:
        if (!Card) return;
        if (ConfirmationPending && game.PlayerSettings().IsConfirmCardDiscardOn() &&
            !_table.Data.ConfirmCardDiscardOnSecondTap) {
            game.Tutorial().ShowTapToConfirmTip();
            return;
        }
        game.Triggers().Trigger(StateTrigger::Discard, *Card);
        break;
    default:
        break;
    }
}

bool CardItem::CanStartDrag() const {
    const TableGame& game = _table.Game;
    if (game.FlowState().CurrentStateId() != StateNames::WaitForPlayer) return false;
    GameContext* context = game.Context();
    const GameComputer* computer = game.Computer();
    if (context == nullptr || computer == nullptr || context->Busy || context->GameSave() == nullptr) return false;
    switch (Location) {
    case CardLocations::Discard:
        return _table.Widgets.DiscardPile().Peek() == this && computer->CanTakeFromDiscard();
    case CardLocations::Player:
        return Card.has_value() && computer->CanDiscard(*Card);
    case CardLocations::Stock:
        return _table.Widgets.StockPile().Peek() == this && computer->CanTakeFromStock();
    default:
        return false;
    }
}

void CardItem::OnBeginDrag(Engine::PointerEventData& /*data*/) {
    _dragAllowed = CanStartDrag();
    if (!_dragAllowed) return;
    _dragging = true;
    _table.Hints.HideAll();
    Engine::Tweens::CompleteById(ReturnAnimationId);
    if (Rt) Rt->SetParent(&_table.Widgets.DragContainer(), true);
}

void CardItem::OnDrag(Engine::PointerEventData& data) {
    if (!_dragAllowed || !_dragging) return;
    _table.Widgets.GameScreen().UpdateLastActiveAt();
    if (Rt) Rt->SetPosition(data.WorldPosition);
}

void CardItem::OnEndDrag(Engine::PointerEventData& data) {
    if (!_dragAllowed || !_dragging) return;
    _dragging = false;
    _dragAllowed = false;
    const TableWidgets& widgets = _table.Widgets;
    TableGame& game = _table.Game;
    auto inside = [&data](const Engine::RectTransform& area) { return area.ContainsWorldPoint(data.WorldPosition); };
    switch (Location) {
    case CardLocations::Stock:
        if (inside(widgets.PlayerHandDropArea())) {
            game.Triggers().Trigger(StateTrigger::TakeStock, this);
            return;
        }
        {
            Engine::Tweens::CompleteById(ReturnAnimationId);
            StockPile* stock = &widgets.StockPile();
            Rt->SetParent(stock->CardsRootOrSelf(), true);
            stock->ReceiveCard(this, CardRevealOption::None, CardAttachMoments::Immediately,
                               NewCardInsertPosition::ToLast)
                .SetId(ReturnAnimationId)
                .OnComplete([stock] { stock->RaiseDeckImage(); });
        }
        return;
    case CardLocations::Player:
        if (inside(widgets.DiscardPileDropArea()) && Card) {
            if (game.PlayerSettings().IsConfirmCardDiscardOn()) ConfirmationPending = true;
            game.Triggers().Trigger(StateTrigger::Discard, *Card);
            return;
        }
        {
            PlayerHandControl& hand = widgets.PlayerHandControl();
            Engine::Tweens::CompleteById(ReturnAnimationId);
            ConfirmationPending = false;
            Rt->SetParent(hand.CardsRootOrSelf(), true);
            // Dropped on the hand: a deadwood card takes the place it was dropped at.
            if (Card && inside(widgets.PlayerHandDropArea())) hand.MoveDeadwoodCardTo(*Card, data.WorldPosition.X);
            hand.Arrange(CardArrangeOrder::OnAnimationComplete).SetId(ReturnAnimationId);
        }
        return;
    case CardLocations::Discard:
        if (inside(widgets.PlayerHandDropArea())) {
            game.Triggers().Trigger(StateTrigger::TakeDiscard, this);
            return;
        }
        {
            DiscardPile& discard = widgets.DiscardPile();
            Engine::Tweens::CompleteById(ReturnAnimationId);
            Rt->SetParent(discard.CardsRootOrSelf(), true);
            discard.ReceiveCard(this, CardRevealOption::None, CardAttachMoments::Immediately, NewCardInsertPosition::ToLast)
                .SetId(ReturnAnimationId);
        }
        return;
    default:
        return;
    }
}

} // namespace CorvaneLab

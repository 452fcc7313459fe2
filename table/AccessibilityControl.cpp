#include "table/AccessibilityControl.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "preferences/SettingsController.h"
#include "rules/GameContext.h"
#include "preferences/SkinController.h"
#include "table/ActionButton.h"
#include "table/CallControl.h"
#include "table/CardItem.h"
#include "table/CardSkin.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DeadwoodDecreaseIndicatorControl.h"
#include "table/DiscardPile.h"
#include "table/HighContrastTheme.h"
#include "table/HintButton.h"
#include "table/HowToPlayHandControl.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/RemainingCardsControl.h"
#include "table/StockPile.h"
#include "table/UIController.h"

namespace CorvaneLab {
namespace {

// Does nothing for a null object or one without a rectangle, so callers need not check for either.
void MoveTo(Engine::Object* object, Engine::Vec2 position) {
    if (Engine::RectTransform* rt = object ? Engine::RectTransform::Of(object) : nullptr) rt->SetAnchoredPosition(position);
}

// The round is being shown down: the hands are in their disclosure layout.
bool IsDisclosing(const TableGame& game) {
    const std::optional<StateNames> state = game.FlowState().CurrentStateId();
    if (!state) return false;
    switch (*state) {
    case StateNames::HandDisclosure:
    case StateNames::RoundResult:
    case StateNames::GameResult: return true;
    default: return false;
    }
}

} // namespace

// Read by card items, the hint button and the win effect, which are built without the settings: looked up.
bool AccessibilityControl::IsOn(SettingNames name) {
    return SettingsController::Exists() && SettingsController::Instance()->GetBoolSetting(name);
}

void AccessibilityControl::Setup(const TableLayout& layout) {
    _normal = layout;
    _large = layout.LargeCards;
    _animation = _table.Animation();
    _normalSpacing[0] = _table.Data().PlayerDeadwoodCardSpacing;
    _normalSpacing[1] = _table.Data().PlayerMeldCardSpacing;
    _normalSpacing[2] = _table.Data().PlayerGroupSpacing;
    _setUp = true;
}

void AccessibilityControl::UseLayout(const TableLayout& layout) {
    if (!_setUp) return;
    _normal = layout;
    _large = layout.LargeCards;
    // The arrangement puts the cards in their places itself, once no move animates.
    ApplyLargeCards(_largeCards, false);
}

void AccessibilityControl::Start() {
    // The table is built before the settings are installed (and tools have none): looked up at start.
    if (SettingsController::Exists())
        ApplyAll([](SettingNames name) { return SettingsController::Instance()->GetBoolSetting(name); });
}

void AccessibilityControl::ApplyAll(const std::function<bool(SettingNames)>& isOn) {
    for (SettingNames name : AccessibilitySettings) Apply(name, isOn(name));
}

void AccessibilityControl::Apply(SettingNames name, bool on) {
    if (!_setUp) return;
    switch (name) {
    case SettingNames::LargeCards: ApplyLargeCards(on); break;
    case SettingNames::FourColorDeck: ApplyFourColorDeck(on); break;
    case SettingNames::HighContrast: ApplyHighContrast(on); break;
    case SettingNames::MeldPatterns: ApplyMeldPatterns(); break;
    case SettingNames::ReducedMotion: ApplyReducedMotion(on); break;
    default: break;
    }
}

void AccessibilityControl::ApplyLargeCards(bool on, bool arrange) {
    const TableWidgets& w = _table.Widgets();
    _largeCards = on;
    const float scale = on ? _large.HandScale : 1.0f;
    PlayerHandControl& hand = w.PlayerHandControl();
    {
        PositionData position = _normal.PlayerPosition;
        // The hand's rectangle is scaled about the table's centre, so its line sits at y / scale.
        if (on) position.CardPositionY = _large.CardPositionY / scale;
        hand.SetPositions(position, position);
        hand.PlayScale = scale;
    }
    UIControllerData& data = _table.MutableData();
    data.PlayerDeadwoodCardSpacing = on ? _large.DeadwoodCardSpacing : _normalSpacing[0];
    data.PlayerMeldCardSpacing = on ? _large.MeldCardSpacing : _normalSpacing[1];
    data.PlayerGroupSpacing = on ? _large.GroupSpacing : _normalSpacing[2];

    const Engine::Vec2 buttons = on ? _large.ActionButtonPosition : _normal.ActionButtonPosition;
    for (ActionButton* button : _table.Actions().Buttons()) MoveTo(button->GetObject(), buttons);
    for (Engine::RectTransform* mask : ActionMasks)
        if (mask) mask->SetAnchoredPosition(buttons);
    MoveTo(w.HintButton().GetObject(), on ? _large.HintButtonPosition : _normal.HintButtonPosition);
    const Engine::Vec2 deadwood = on ? _large.PlayerDeadwoodPosition : _normal.PlayerDeadwoodPosition;
    MoveTo(w.PlayerDeadwood().GetObject(), deadwood);
    MoveTo(w.DeadwoodDecreaseIndicatorControl().GetObject(),
           deadwood + (on ? _large.PlayerDeadwoodNoteOffset : _normal.PlayerDeadwoodNoteOffset));
    {
        CallControl& call = w.PlayerCallControl();
        call.CommonGameOffset = call.MultiplayerGameOffset = on ? _large.PlayerCallOffset : _normal.PlayerCallOffset;
        MoveTo(call.GetObject(), call.CommonGameOffset);
    }
    {
        Engine::RectTransform& drop = w.PlayerHandDropArea();
        const Engine::Vec2 card = _table.Pool().CardSize() * scale;
        drop.SetAnchoredPosition({0, on ? _large.CardPositionY : _normal.PlayerPosition.CardPositionY});
        drop.SetSize({on ? 1840.0f : 1500.0f, card.Y + 160});
    }

    LargeCardsChanged.Invoke(on);

    // The hand takes its new size and places at once, unless the round is being shown down (the
    // next round starts from the play scale).
    if (!arrange || IsDisclosing(_table.Game())) return;
    hand.ResetScale();
    // While a move animates, the state that runs it arranges the hand when it ends.
    const GameContext* context = _table.Game().Context();
    if (!hand.Cards.empty() && hand.Hand() != nullptr && !(context && context->Busy))
        hand.Arrange(CardArrangeOrder::OnAnimationComplete);
}

void AccessibilityControl::ApplyFourColorDeck(bool on) {
    // The skins CardSkin reads: the same lookup, so the faces and the choice never part.
    if (SkinController::Exists())
        SkinController::Instance()->SelectCardFaceSkin(on ? SkinController::FourColorFaceSkinId : "");
    RefreshFaces();
    // The panel of unseen cards writes each suit in its ink, lightened for its dark panel.
    for (const CardValueItem& cell : _table.Widgets().RemainingCardsControl().CardValueItems) {
        if (cell.Text == nullptr) continue;
        std::uint32_t ink = 0xFFFFFF;
        if (cell.CardSuit == CardSuit::Hearts || (!on && cell.CardSuit == CardSuit::Diamonds)) ink = 0xFF8A80;
        else if (on && cell.CardSuit == CardSuit::Diamonds) ink = 0x8CB8FF;
        else if (on && cell.CardSuit == CardSuit::Clubs) ink = 0x7FE3A2;
        cell.Text->SetColor({((ink >> 16) & 0xFF) / 255.0f, ((ink >> 8) & 0xFF) / 255.0f, (ink & 0xFF) / 255.0f, 1.0f});
    }
}

void AccessibilityControl::RefreshFaces() {
    for (CardItem* item : _table.Pool().AllItems())
        if (item && item->Card && item->Face) item->Face->SetSprite(CardSkin::Face(*item->Card));
}

void AccessibilityControl::ApplyHighContrast(bool on) {
    // Remembered so that OnPopupShown can give the look to popups shown later.
    _highContrast = on;
    HighContrastTheme::Apply({ThemeRoot}, on);
}

void AccessibilityControl::OnPopupShown(Engine::Object* popup) {
    if (_highContrast && popup) HighContrastTheme::Apply({popup}, true);
}

void AccessibilityControl::ApplyMeldPatterns() {
    for (CardItem* item : _table.Pool().AllItems())
        if (item) item->UpdateComboMark();
}

void AccessibilityControl::ApplyReducedMotion(bool on) {
    Engine::Tweens::Manager().SetMotionScale(on ? ReducedMotionScale : 1.0);
    // The deal's pace is a time between cards rather than a tween: it shortens with them.
    _table.MutableAnimation().CardReceiveInterval =
        on ? _animation.CardReceiveInterval * ReducedMotionScale : _animation.CardReceiveInterval;
}

} // namespace CorvaneLab

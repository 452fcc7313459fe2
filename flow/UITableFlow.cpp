#include "flow/UITableFlow.h"

#include "engine/core/Object.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "table/BottomTipControl.h"
#include "table/CallControl.h"
#include "table/CardItem.h"
#include "table/DealLabelControl.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DeadwoodDecreaseIndicatorControl.h"
#include "table/DeadwoodDifferenceControl.h"
#include "table/DeadwoodPanelControl.h"
#include "table/DiscardPile.h"
#include "table/DiscardPileHighlight.h"
#include "table/DrawTipControl.h"
#include "table/FadeFocusControl.h"
#include "table/GinShowcaseControl.h"
#include "table/HandDeadwoodControl.h"
#include "table/HintButton.h"
#include "table/HowToPlayHandControl.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/RemainingCardsControl.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"
#include "table/TableWidgets.h"
#include "table/UIController.h"
#include "table/UndercutShowcaseControl.h"

namespace CorvaneLab {
namespace {

void SetActive(Engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void UITableFlow::ResetTable() {
    const TableWidgets& t = _table.Widgets();
    t.ScoreControl().UpdateRender();
    t.PlayerDeadwood().Hide();
    t.OpponentDeadwood().Hide();
    t.StockPile().UpdateCounter();
    t.HintButton().Hide(false);
    t.BottomTipControl().Hide(true);
    t.PlayerHandControl().ResetScale();
    t.OpponentHandControl().ResetScale();
    t.RemainingCardsControl().Hide(false);
    SetActive(_table.Widgets().LeaderboardButton(), false);
}

void UITableFlow::SetStockPileVisible(bool visible) {
    SetActive(_table.Widgets().StockPile().GetObject(), visible);
}

void UITableFlow::ShowRoundInfo(bool multiplayer) {
    _table.UpdateNewGameButtonVisibility();
    _table.Widgets().DealLabelControl().UpdateRender();
    SetActive(_table.Widgets().LeaderboardButton(), multiplayer);
    _table.UpdateCardsTooltipVisibility();
}

void UITableFlow::SpawnHowToPlayCards() {
    if (HowToPlayHandControl* hand = _table.Widgets().HowToPlayHandControl()) hand->SpawnCards();
}

void UITableFlow::LayOutResumedGame() {
    const TableWidgets& t = _table.Widgets();
    t.StockPile().Show();
    t.StockPile().UpdateRender();
    t.StockPile().SpawnCards();
    t.DiscardPile().Show();
    t.DiscardPile().UpdateRender();
    t.DiscardPile().SpawnCards();
    t.PlayerHandControl().TreatAllCardsAsDeadwood = false;
    t.PlayerHandControl().SpawnCards();
    t.OpponentHandControl().SpawnCards();
    ShowPlayerDeadwood();
}

Engine::Routine UITableFlow::AnimateRoundStart() {
    const TableWidgets& t = _table.Widgets();
    t.StockPile().UpdateRender();
    t.StockPile().Show();
    t.DiscardPile().Show();
    Engine::Sequence deal = _table.AnimateRoundStart();
    co_await deal;
}

void UITableFlow::UpdateScore() {
    _table.Widgets().ScoreControl().UpdateRender();
}

void UITableFlow::ClearTable() {
    const TableWidgets& t = _table.Widgets();
    _discarding = nullptr;
    t.PlayerHandControl().Clear();
    t.PlayerHandControl().HideOwner();
    t.OpponentHandControl().Clear();
    t.OpponentHandControl().HideOwner();
    t.StockPile().Clear();
    t.DiscardPile().Clear();
    _table.Actions().HideAll(false);
    _table.Hints().HideAll();
    t.RemainingCardsTooltipButton().SetActive(false);
}

void UITableFlow::ShowPlayerDeadwood() {
    _table.Widgets().PlayerDeadwood().UpdateRender();
    _table.Widgets().PlayerDeadwood().Show();
}

void UITableFlow::ShowOpponentDeadwood() {
    if (!_table.Game().Context() || !_table.Game().Context()->GameSave()) return;
    _table.Widgets().OpponentDeadwood().UpdateRender(_table.Game().Context()->OpponentHand().GetDeadwoodValue());
    _table.Widgets().OpponentDeadwood().Show();
}

void UITableFlow::UpdateHintButton() { _table.UpdateHintButtonVisibility(); }

void UITableFlow::UpdateStockCounter() {
    _table.Widgets().StockPile().UpdateCounter();
}

void UITableFlow::UpdateFadeFocus() { _table.UpdateFadeFocus(); }
void UITableFlow::ShowActionButton(ActionNames id) { _table.Actions().Show(id, true); }
void UITableFlow::HideActionButton(ActionNames id) { _table.Actions().Hide(id, true); }
void UITableFlow::HideActionButtons(bool animate) { _table.Actions().HideAll(animate); }
void UITableFlow::HighlightHint(const GameAction& hint) { _table.Hints().Show(hint); }
void UITableFlow::HideHintHighlights() { _table.Hints().HideAll(); }

Engine::Routine UITableFlow::ShowCall(int playerIndex, ActionNames call, double seconds) {
    Engine::Sequence shown = _table.Widgets().GetCallControl(playerIndex).Show(call, seconds);
    co_await shown;
}

bool UITableFlow::IsRemainingCardsShowing() const {
    return _table.Widgets().RemainingCardsControl().IsShowing();
}

Engine::Routine UITableFlow::ShowRemainingCards(bool show) {
    RemainingCardsControl& panel = _table.Widgets().RemainingCardsControl();
    Engine::Tween tween = show ? panel.Show() : panel.Hide(true);
    co_await tween;
}

Engine::Routine UITableFlow::AnimatePlayerTake(bool fromDiscard) {
    const TableWidgets& t = _table.Widgets();
    CardPile* pile = fromDiscard ? static_cast<CardPile*>(&t.DiscardPile()) : static_cast<CardPile*>(&t.StockPile());
    if (pile->Cards.empty()) co_return;
    CardItem* item = pile->Pop();
    t.PlayerDeadwood().UpdateRender();
    if (fromDiscard) item->Darken();
    t.PlayerHandControl().AttachCard(item, true, NewCardInsertPosition::ToLast);
    if (!fromDiscard) item->Reveal();
    t.StockPile().UpdateCounter();
    t.RemainingCardsControl().UpdateRender();
    Engine::Sequence arranged = t.PlayerHandControl().Arrange(CardArrangeOrder::Immediately);
    co_await arranged;
}

CardItem* UITableFlow::FindPlayerItem(Card card) const {
    for (CardItem* item : _table.Widgets().PlayerHandControl().Cards)
        if (item && item->Card == card) return item;
    return nullptr;
}

std::optional<Card> UITableFlow::PendingConfirmationCard() const {
    for (CardItem* item : _table.Widgets().PlayerHandControl().Cards)
        if (item && item->ConfirmationPending && item->Card) return item->Card;
    return std::nullopt;
}

bool UITableFlow::IsConfirmationPending(Card card) const {
    const CardItem* item = FindPlayerItem(card);
    return item && item->ConfirmationPending;
}

Engine::Routine UITableFlow::MarkPendingConfirmation(Card card) {
    CardItem* item = FindPlayerItem(card);
    if (item == nullptr) co_return;
    for (CardItem* other : _table.Widgets().PlayerHandControl().Cards) {
        if (other && other != item && other->ConfirmationPending) {
            other->ConfirmationPending = false;
            other->ResetConfirmation();
        }
    }
    item->ConfirmationPending = true;
    _table.Widgets().DiscardPileHighlight().Show();
    Engine::Tween confirmation = item->AnimateConfirmation();
    co_await confirmation;
}

void UITableFlow::RemovePlayerCard(Card card) {
    _discarding = nullptr;
    CardItem* item = FindPlayerItem(card);
    if (item == nullptr) return;
    item->ResetHighlight();
    item->ConfirmationPending = false;
    _table.Widgets().PlayerHandControl().RemoveCard(item);
    _table.Widgets().DiscardPileHighlight().Hide();
    _discarding = item;
}

void UITableFlow::ShowDeadwoodDecrease(int value) {
    _table.Widgets().PlayerDeadwood().UpdateRender();
    _table.Widgets().DeadwoodDecreaseIndicatorControl().Show(value);
}

Engine::Routine UITableFlow::AnimatePlayerDiscard(Card) {
    const TableWidgets& t = _table.Widgets();
    CardItem* item = _discarding;
    _discarding = nullptr;
    if (item) {
        Engine::Sequence moved =
            t.DiscardPile().ReceiveCard(item, CardRevealOption::None, CardAttachMoments::HalfWay, NewCardInsertPosition::ToLast);
        co_await moved;
    }
    t.PlayerDeadwood().UpdateRender();
    t.RemainingCardsControl().UpdateRender();
    Engine::Sequence arranged = t.PlayerHandControl().Arrange(CardArrangeOrder::OnAnimationComplete);
    co_await arranged;
}

void UITableFlow::OnPlayerTurnExit() {
    const TableWidgets& t = _table.Widgets();
    t.PlayerHandControl().MoveBackToScreen();
    t.PlayerHandControl().ResetFade();
    for (CardItem* item : t.PlayerHandControl().Cards)
        if (item) item->ConfirmationPending = false;
    t.FadeFocusControl().HideCurrent();
    t.DiscardPileHighlight().Hide();
}

Engine::Routine UITableFlow::AnimateOpponentTake(bool fromDiscard) {
    const TableWidgets& t = _table.Widgets();
    CardPile* pile = fromDiscard ? static_cast<CardPile*>(&t.DiscardPile()) : static_cast<CardPile*>(&t.StockPile());
    if (pile->Cards.empty()) co_return;
    CardItem* item = pile->Pop();
    if (t.OpponentDeadwood().IsShown()) t.OpponentDeadwood().UpdateRender();
    t.OpponentHandControl().AttachCard(item, true, NewCardInsertPosition::Random);
    t.StockPile().UpdateCounter();
    const bool showHand = _table.Game().PlayerSettings().ShowOpponentHand();
    if (showHand) item->Reveal();
    else if (fromDiscard) item->Hide();
    Engine::Sequence arranged = t.OpponentHandControl().Arrange(CardArrangeOrder::Immediately);
    co_await arranged;
}

Engine::Routine UITableFlow::AnimateOpponentDiscard(Card card) {
    const TableWidgets& t = _table.Widgets();
    CardItem* item = t.OpponentHandControl().RemoveCard(card);
    if (t.OpponentDeadwood().IsShown()) t.OpponentDeadwood().UpdateRender();
    if (item)
        t.DiscardPile().ReceiveCard(item, CardRevealOption::AlongWithMoving, CardAttachMoments::HalfWay,
                                   NewCardInsertPosition::ToLast);
    t.RemainingCardsControl().UpdateRender();
    Engine::Sequence arranged = t.OpponentHandControl().Arrange(CardArrangeOrder::OnAnimationComplete);
    co_await arranged;
}

void UITableFlow::PrepareDisclosure() {
    const TableWidgets& t = _table.Widgets();
    SetActive(_table.Widgets().LeaderboardButton(), false);
    t.FadeFocusControl().HideAll();
    t.StockPile().Hide();
    t.DiscardPile().Hide();
    _table.Actions().HideAll(false);
    t.RemainingCardsTooltipButton().SetActive(false);
    t.RemainingCardsControl().Hide(true);
    t.HintButton().Hide(true);
    t.PlayerDeadwood().Hide();
    t.OpponentDeadwood().Hide();
}

void UITableFlow::ShowBottomTip(const std::string& text) {
    _table.Widgets().BottomTipControl().Show(text);
}

void UITableFlow::ShowTimeoutMove(const GameAction& move) {
    const char* term = nullptr;
    switch (move.Id) {
    case ActionNames::TakeStock: term = "online/timeout/take-stock"; break;
    case ActionNames::TakeDiscard: term = "online/timeout/take-discard"; break;
    case ActionNames::Discard: term = "online/timeout/discard"; break;
    case ActionNames::Pass: term = "online/timeout/pass"; break;
    case ActionNames::Gin: term = "online/timeout/gin"; break;
    case ActionNames::BigGin: term = "online/timeout/big-gin"; break;
    default: return;
    }
    // The card taken from the pile is its top card; a discard names its card.
    std::string card;
    if (move.Parameter) card = move.Parameter->ToString();
    else if (move.Id == ActionNames::TakeDiscard && !_table.Game().Context()->DiscardPile().empty())
        card = _table.Game().Context()->DiscardPile().back().ToString();
    const std::string text = _texts.Translate(term, {{"card", card}});
    _table.Widgets().BottomTipControl().ShowFor(text, _table.Data().TimeoutTipShowDuration);
}

Engine::Routine UITableFlow::DiscloseHands(bool showDeadwoodLabel, std::optional<ActionNames> ginShowcase) {
    const TableWidgets& t = _table.Widgets();
    t.DeadwoodLabelText().GetObject()->SetActive(showDeadwoodLabel);
    t.PlayerHandControl().TreatAllCardsAsDeadwood = true;
    t.PlayerHandControl().Disclose();
    if (ginShowcase) t.GinShowcaseControl().Show(*ginShowcase);
    Engine::Sequence disclosed = t.OpponentHandControl().Disclose();
    co_await disclosed;
}

Engine::Routine UITableFlow::AnimateLayoff(LayoffResult result, int attackerIndex) {
    const TableWidgets& t = _table.Widgets();
    HandControl* attacker = &t.GetHandControl(attackerIndex);
    HandControl* defender = &t.GetHandControl((attackerIndex + 1) % 2);
    if (attacker->HandDeadwoodControl && attacker->Hand())
        attacker->HandDeadwoodControl->UpdateValue(attacker->Hand()->GetDeadwoodValue());
    if (defender->HandDeadwoodControl && defender->Hand())
        defender->HandDeadwoodControl->UpdateValue(defender->Hand()->GetDeadwoodValue());
    t.GetCallControl((attackerIndex + 1) % 2).Show(ActionNames::Layoff, 1.0);
    for (const Card& card : result.MovedCards) {
        if (CardItem* item = defender->GetCard(card)) {
            defender->RemoveCard(item);
            attacker->AttachCard(item, true, NewCardInsertPosition::ToLast);
        }
    }
    Engine::Sequence attackerShown = attacker->Disclose();
    co_await attackerShown;
    Engine::Sequence defenderShown = defender->Disclose();
    co_await defenderShown;
}

Engine::Routine UITableFlow::AnimateDeadwoodDifference(bool bothHaveDeadwood) {
    const TableWidgets& t = _table.Widgets();
    for (int index : {0, 1}) {
        HandControl& hand = t.GetHandControl(index);
        if (hand.HandDeadwoodControl) hand.HandDeadwoodControl->Hide(true);
    }
    Engine::Sequence shown = t.DeadwoodDifferenceControl().Showcase(bothHaveDeadwood);
    co_await shown;
}

Engine::Routine UITableFlow::AnimateBonuses(bool undercut, bool ginShowcase) {
    const TableWidgets& t = _table.Widgets();
    const Engine::Vec2 winner = _table.GetWinnerScorePosition();
    const double flight = 2 * t.DeadwoodDifferenceControl().MoveAnimationDuration;
    if (!ginShowcase && undercut) {
        Engine::Sequence shown = t.UndercutShowcaseControl().Show();
        co_await shown;
        co_await Engine::WaitSeconds(_table.Animation().ShowUndercutBonusSeconds);
    }
    if (t.DeadwoodDifferenceControl().Rt) {
        Engine::Tween moved = t.DeadwoodDifferenceControl().Rt->DoMove(winner, flight);
        co_await moved;
    }
    t.DeadwoodDifferenceControl().Hide();
    t.GinShowcaseControl().Hide(true);
    t.UndercutShowcaseControl().Hide(true);
    t.ScoreControl().UpdateRender();
}

void UITableFlow::EndDisclosure() {
    _table.Widgets().PlayerHandControl().TreatAllCardsAsDeadwood = false;
}

void UITableFlow::HideDisclosure() {
    const TableWidgets& t = _table.Widgets();
    for (int index : {0, 1}) {
        HandControl& hand = t.GetHandControl(index);
        if (hand.HandDeadwoodControl) hand.HandDeadwoodControl->Hide(true);
        if (hand.DeadwoodPanelControl) hand.DeadwoodPanelControl->Hide(true);
    }
    t.DeadwoodLabelText().GetObject()->SetActive(false);
    t.BottomTipControl().Hide(true);
}

Engine::Routine UITableFlow::ShowDrawTip() {
    Engine::Sequence shown = _table.Widgets().DrawTipControl().Show();
    co_await shown;
}

} // namespace CorvaneLab

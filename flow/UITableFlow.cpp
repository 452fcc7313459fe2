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
#include "table/UIController.h"
#include "table/UndercutShowcaseControl.h"

namespace CorvaneLab {
namespace {

void SetActive(Engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void UITableFlow::ResetTable() {
    UIController& t = _table;
    if (t.ScoreControl) t.ScoreControl->UpdateRender();
    if (t.PlayerDeadwood) t.PlayerDeadwood->Hide();
    if (t.OpponentDeadwood) t.OpponentDeadwood->Hide();
    if (t.StockPile) t.StockPile->UpdateCounter();
    if (t.HintButton) t.HintButton->Hide(false);
    if (t.BottomTipControl) t.BottomTipControl->Hide(true);
    if (t.PlayerHandControl) t.PlayerHandControl->ResetScale();
    if (t.OpponentHandControl) t.OpponentHandControl->ResetScale();
    if (t.RemainingCardsControl) t.RemainingCardsControl->Hide(false);
    SetActive(t.LeaderboardButton, false);
}

void UITableFlow::SetStockPileVisible(bool visible) {
    if (_table.StockPile) SetActive(_table.StockPile->GetObject(), visible);
}

void UITableFlow::ShowRoundInfo(bool multiplayer) {
    _table.UpdateNewGameButtonVisibility();
    if (_table.DealLabelControl) _table.DealLabelControl->UpdateRender();
    SetActive(_table.LeaderboardButton, multiplayer);
    _table.UpdateCardsTooltipVisibility();
}

void UITableFlow::SpawnHowToPlayCards() {
    if (_table.HowToPlayHandControl) _table.HowToPlayHandControl->SpawnCards();
}

void UITableFlow::LayOutResumedGame() {
    UIController& t = _table;
    if (t.StockPile) {
        t.StockPile->Show();
        t.StockPile->UpdateRender();
        t.StockPile->SpawnCards();
    }
    if (t.DiscardPile) {
        t.DiscardPile->Show();
        t.DiscardPile->UpdateRender();
        t.DiscardPile->SpawnCards();
    }
    if (t.PlayerHandControl) {
        t.PlayerHandControl->TreatAllCardsAsDeadwood = false;
        t.PlayerHandControl->SpawnCards();
    }
    if (t.OpponentHandControl) t.OpponentHandControl->SpawnCards();
    ShowPlayerDeadwood();
}

Engine::Routine UITableFlow::AnimateRoundStart() {
    UIController& t = _table;
    if (t.StockPile) {
        t.StockPile->UpdateRender();
        t.StockPile->Show();
    }
    if (t.DiscardPile) t.DiscardPile->Show();
    Engine::Sequence deal = t.AnimateRoundStart();
    co_await deal;
}

void UITableFlow::UpdateScore() {
    if (_table.ScoreControl) _table.ScoreControl->UpdateRender();
}

void UITableFlow::ClearTable() {
    UIController& t = _table;
    _discarding = nullptr;
    if (t.PlayerHandControl) {
        t.PlayerHandControl->Clear();
        t.PlayerHandControl->HideOwner();
    }
    if (t.OpponentHandControl) {
        t.OpponentHandControl->Clear();
        t.OpponentHandControl->HideOwner();
    }
    if (t.StockPile) t.StockPile->Clear();
    if (t.DiscardPile) t.DiscardPile->Clear();
    t.HideActionButtons(false);
    t.HideHintHighlights();
    SetActive(t.RemainingCardsTooltipButton, false);
    SetActive(t.FakeLookForOpponentControl, false);
}

void UITableFlow::ShowPlayerDeadwood() {
    if (!_table.PlayerDeadwood) return;
    _table.PlayerDeadwood->UpdateRender();
    _table.PlayerDeadwood->Show();
}

void UITableFlow::ShowOpponentDeadwood() {
    if (!_table.OpponentDeadwood || !_table.Context() || !_table.Context()->GameSave()) return;
    _table.OpponentDeadwood->UpdateRender(_table.Context()->OpponentHand().GetDeadwoodValue());
    _table.OpponentDeadwood->Show();
}

void UITableFlow::UpdateHintButton() { _table.UpdateHintButtonVisibility(); }

void UITableFlow::UpdateStockCounter() {
    if (_table.StockPile) _table.StockPile->UpdateCounter();
}

void UITableFlow::UpdateFadeFocus() { _table.UpdateFadeFocus(); }
void UITableFlow::ShowActionButton(ActionNames id) { _table.ShowActionButton(id, true); }
void UITableFlow::HideActionButton(ActionNames id) { _table.HideActionButton(id, true); }
void UITableFlow::HideActionButtons(bool animate) { _table.HideActionButtons(animate); }
void UITableFlow::HighlightHint(const GameAction& hint) { _table.HighlightPlayerAction(hint); }
void UITableFlow::HideHintHighlights() { _table.HideHintHighlights(); }

Engine::Routine UITableFlow::ShowCall(int playerIndex, ActionNames call, double seconds) {
    if (CallControl* control = _table.GetCallControl(playerIndex)) {
        Engine::Sequence shown = control->Show(call, seconds);
        co_await shown;
    }
}

bool UITableFlow::IsRemainingCardsShowing() const {
    return _table.RemainingCardsControl && _table.RemainingCardsControl->IsShowing();
}

Engine::Routine UITableFlow::ShowRemainingCards(bool show) {
    if (!_table.RemainingCardsControl) co_return;
    Engine::Tween tween = show ? _table.RemainingCardsControl->Show() : _table.RemainingCardsControl->Hide(true);
    co_await tween;
}

Engine::Routine UITableFlow::AnimatePlayerTake(bool fromDiscard) {
    UIController& t = _table;
    CardPile* pile = fromDiscard ? static_cast<CardPile*>(t.DiscardPile) : static_cast<CardPile*>(t.StockPile);
    if (pile == nullptr || pile->Cards.empty() || t.PlayerHandControl == nullptr) co_return;
    CardItem* item = pile->Pop();
    if (t.PlayerDeadwood) t.PlayerDeadwood->UpdateRender();
    if (fromDiscard) item->Darken();
    t.PlayerHandControl->AttachCard(item, true, NewCardInsertPosition::ToLast);
    if (!fromDiscard) item->Reveal();
    if (t.StockPile) t.StockPile->UpdateCounter();
    if (t.RemainingCardsControl) t.RemainingCardsControl->UpdateRender();
    Engine::Sequence arranged = t.PlayerHandControl->Arrange(CardArrangeOrder::Immediately);
    co_await arranged;
}

CardItem* UITableFlow::FindPlayerItem(Card card) const {
    if (_table.PlayerHandControl == nullptr) return nullptr;
    for (CardItem* item : _table.PlayerHandControl->Cards)
        if (item && item->Card == card) return item;
    return nullptr;
}

std::optional<Card> UITableFlow::PendingConfirmationCard() const {
    if (_table.PlayerHandControl == nullptr) return std::nullopt;
    for (CardItem* item : _table.PlayerHandControl->Cards)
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
    for (CardItem* other : _table.PlayerHandControl->Cards) {
        if (other && other != item && other->ConfirmationPending) {
            other->ConfirmationPending = false;
            other->ResetConfirmation();
        }
    }
    item->ConfirmationPending = true;
    if (_table.DiscardPileHighlight) _table.DiscardPileHighlight->Show();
    Engine::Tween confirmation = item->AnimateConfirmation();
    co_await confirmation;
}

void UITableFlow::RemovePlayerCard(Card card) {
    _discarding = nullptr;
    if (_table.PlayerHandControl == nullptr) return;
    CardItem* item = FindPlayerItem(card);
    if (item == nullptr) return;
    item->ResetHighlight();
    item->ConfirmationPending = false;
    _table.PlayerHandControl->RemoveCard(item);
    if (_table.DiscardPileHighlight) _table.DiscardPileHighlight->Hide();
    _discarding = item;
}

void UITableFlow::ShowDeadwoodDecrease(int value) {
    if (_table.PlayerDeadwood) _table.PlayerDeadwood->UpdateRender();
    if (_table.DeadwoodDecreaseIndicatorControl) _table.DeadwoodDecreaseIndicatorControl->Show(value);
}

Engine::Routine UITableFlow::AnimatePlayerDiscard(Card) {
    UIController& t = _table;
    CardItem* item = _discarding;
    _discarding = nullptr;
    if (item && t.DiscardPile) {
        Engine::Sequence moved =
            t.DiscardPile->ReceiveCard(item, CardRevealOption::None, CardAttachMoments::HalfWay, NewCardInsertPosition::ToLast);
        co_await moved;
    }
    if (t.PlayerDeadwood) t.PlayerDeadwood->UpdateRender();
    if (t.RemainingCardsControl) t.RemainingCardsControl->UpdateRender();
    if (t.PlayerHandControl) {
        Engine::Sequence arranged = t.PlayerHandControl->Arrange(CardArrangeOrder::OnAnimationComplete);
        co_await arranged;
    }
}

void UITableFlow::OnPlayerTurnExit() {
    UIController& t = _table;
    if (t.PlayerHandControl) {
        t.PlayerHandControl->MoveBackToScreen();
        t.PlayerHandControl->ResetFade();
        for (CardItem* item : t.PlayerHandControl->Cards)
            if (item) item->ConfirmationPending = false;
    }
    if (t.FadeFocusControl) t.FadeFocusControl->HideCurrent();
    if (t.DiscardPileHighlight) t.DiscardPileHighlight->Hide();
}

Engine::Routine UITableFlow::AnimateOpponentTake(bool fromDiscard) {
    UIController& t = _table;
    CardPile* pile = fromDiscard ? static_cast<CardPile*>(t.DiscardPile) : static_cast<CardPile*>(t.StockPile);
    if (pile == nullptr || pile->Cards.empty() || t.OpponentHandControl == nullptr) co_return;
    CardItem* item = pile->Pop();
    if (t.OpponentDeadwood && t.OpponentDeadwood->IsShown()) t.OpponentDeadwood->UpdateRender();
    t.OpponentHandControl->AttachCard(item, true, NewCardInsertPosition::Random);
    if (t.StockPile) t.StockPile->UpdateCounter();
    const bool showHand = t.Services().ShowOpponentHand();
    if (showHand) item->Reveal();
    else if (fromDiscard) item->Hide();
    Engine::Sequence arranged = t.OpponentHandControl->Arrange(CardArrangeOrder::Immediately);
    co_await arranged;
}

Engine::Routine UITableFlow::AnimateOpponentDiscard(Card card) {
    UIController& t = _table;
    if (t.OpponentHandControl == nullptr) co_return;
    CardItem* item = t.OpponentHandControl->RemoveCard(card);
    if (t.OpponentDeadwood && t.OpponentDeadwood->IsShown()) t.OpponentDeadwood->UpdateRender();
    if (item && t.DiscardPile)
        t.DiscardPile->ReceiveCard(item, CardRevealOption::AlongWithMoving, CardAttachMoments::HalfWay,
                                   NewCardInsertPosition::ToLast);
    if (t.RemainingCardsControl) t.RemainingCardsControl->UpdateRender();
    Engine::Sequence arranged = t.OpponentHandControl->Arrange(CardArrangeOrder::OnAnimationComplete);
    co_await arranged;
}

void UITableFlow::PrepareDisclosure() {
    UIController& t = _table;
    SetActive(t.LeaderboardButton, false);
    if (t.FadeFocusControl) t.FadeFocusControl->HideAll();
    if (t.StockPile) t.StockPile->Hide();
    if (t.DiscardPile) t.DiscardPile->Hide();
    t.HideActionButtons(false);
    SetActive(t.RemainingCardsTooltipButton, false);
    if (t.RemainingCardsControl) t.RemainingCardsControl->Hide(true);
    if (t.HintButton) t.HintButton->Hide(true);
    if (t.PlayerDeadwood) t.PlayerDeadwood->Hide();
    if (t.OpponentDeadwood) t.OpponentDeadwood->Hide();
}

void UITableFlow::ShowBottomTip(const std::string& text) {
    if (_table.BottomTipControl) _table.BottomTipControl->Show(text);
}

void UITableFlow::ShowTimeoutMove(const GameAction& move) {
    if (_table.BottomTipControl == nullptr) return;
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
    else if (move.Id == ActionNames::TakeDiscard && !_table.Context()->DiscardPile().empty())
        card = _table.Context()->DiscardPile().back().ToString();
    const std::string text = _texts.Translate(term, {{"card", card}});
    _table.BottomTipControl->ShowFor(text, _table.Data.TimeoutTipShowDuration);
}

Engine::Routine UITableFlow::DiscloseHands(bool showDeadwoodLabel, std::optional<ActionNames> ginShowcase) {
    UIController& t = _table;
    if (t.DeadwoodLabelText) t.DeadwoodLabelText->GetObject()->SetActive(showDeadwoodLabel);
    if (t.PlayerHandControl) {
        t.PlayerHandControl->TreatAllCardsAsDeadwood = true;
        t.PlayerHandControl->Disclose();
    }
    if (ginShowcase && t.GinShowcaseControl) t.GinShowcaseControl->Show(*ginShowcase);
    if (t.OpponentHandControl) {
        Engine::Sequence disclosed = t.OpponentHandControl->Disclose();
        co_await disclosed;
    }
}

Engine::Routine UITableFlow::AnimateLayoff(LayoffResult result, int attackerIndex) {
    UIController& t = _table;
    HandControl* attacker = t.GetHandControl(attackerIndex);
    HandControl* defender = t.GetHandControl((attackerIndex + 1) % 2);
    if (attacker == nullptr || defender == nullptr) co_return;
    if (attacker->HandDeadwoodControl && attacker->Hand())
        attacker->HandDeadwoodControl->UpdateValue(attacker->Hand()->GetDeadwoodValue());
    if (defender->HandDeadwoodControl && defender->Hand())
        defender->HandDeadwoodControl->UpdateValue(defender->Hand()->GetDeadwoodValue());
    if (CallControl* call = t.GetCallControl((attackerIndex + 1) % 2)) call->Show(ActionNames::Layoff, 1.0);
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
    UIController& t = _table;
    for (int index : {0, 1}) {
        HandControl* hand = t.GetHandControl(index);
        if (hand && hand->HandDeadwoodControl) hand->HandDeadwoodControl->Hide(true);
    }
    if (t.DeadwoodDifferenceControl) {
        Engine::Sequence shown = t.DeadwoodDifferenceControl->Showcase(bothHaveDeadwood);
        co_await shown;
    }
}

Engine::Routine UITableFlow::AnimateBonuses(bool undercut, bool ginShowcase) {
    UIController& t = _table;
    const Engine::Vec2 winner = t.GetWinnerScorePosition();
    const double flight = t.DeadwoodDifferenceControl ? 2 * t.DeadwoodDifferenceControl->MoveAnimationDuration : 1.0;
    if (!ginShowcase && undercut && t.UndercutShowcaseControl) {
        Engine::Sequence shown = t.UndercutShowcaseControl->Show();
        co_await shown;
        co_await Engine::WaitSeconds(t.AnimationData.ShowUndercutBonusSeconds);
    }
    if (t.DeadwoodDifferenceControl && t.DeadwoodDifferenceControl->Rt) {
        Engine::Tween moved = t.DeadwoodDifferenceControl->Rt->DoMove(winner, flight);
        co_await moved;
    }
    if (t.DeadwoodDifferenceControl) t.DeadwoodDifferenceControl->Hide();
    if (t.GinShowcaseControl) t.GinShowcaseControl->Hide(true);
    if (t.UndercutShowcaseControl) t.UndercutShowcaseControl->Hide(true);
    if (t.ScoreControl) t.ScoreControl->UpdateRender();
}

void UITableFlow::EndDisclosure() {
    if (_table.PlayerHandControl) _table.PlayerHandControl->TreatAllCardsAsDeadwood = false;
}

void UITableFlow::HideDisclosure() {
    UIController& t = _table;
    for (int index : {0, 1}) {
        HandControl* hand = t.GetHandControl(index);
        if (hand == nullptr) continue;
        if (hand->HandDeadwoodControl) hand->HandDeadwoodControl->Hide(true);
        if (hand->DeadwoodPanelControl) hand->DeadwoodPanelControl->Hide(true);
    }
    if (t.DeadwoodLabelText) t.DeadwoodLabelText->GetObject()->SetActive(false);
    if (t.BottomTipControl) t.BottomTipControl->Hide(true);
}

Engine::Routine UITableFlow::ShowDrawTip() {
    if (_table.DrawTipControl) {
        Engine::Sequence shown = _table.DrawTipControl->Show();
        co_await shown;
    }
}

} // namespace CorvaneLab

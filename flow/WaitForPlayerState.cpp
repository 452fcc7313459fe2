#include "flow/WaitForPlayerState.h"

#include <optional>

#include "ai/AIController.h"
#include "common/TutorialStage.h"
#include "engine/routine/WaitFrame.h"
#include "flow/GameController.h"
#include "flow/IFlowTableControls.h"
#include "flow/IFlowTablePlayerTurn.h"
#include "flow/IFlowProfiles.h"
#include "flow/IFlowSettings.h"
#include "flow/IFlowStatistics.h"
#include "flow/IFlowTips.h"
#include "flow/IFlowTutorial.h"
#include "rules/BusyScope.h"
#include "rules/GameComputer.h"

namespace CorvaneLab {
namespace {
constexpr double CallSeconds = 1.0;
constexpr auto FirstTakeFirstCardPromptStage = static_cast<std::int32_t>(TutorialStage::FirstTakeFirstCardPrompt);
constexpr auto FirstKnockTapStage = static_cast<std::int32_t>(TutorialStage::FirstKnockTap);
} // namespace

void WaitForPlayerState::ShowTip(const char* tip, std::optional<double> duration, std::string parameter,
                                 bool restorePreviousTip) {
    Controller().StartRoutine(Tips().ShowTip(tip, duration, std::move(parameter), restorePreviousTip));
}

Engine::Routine WaitForPlayerState::OnEntry() {
    GameContext& context = Context();
    context.AutoMoving = false;
    context.Busy = false;
    context.GameSave()->CurrentPlayerIndex = GameContext::PlayerIndex;

    TableControls().ShowPlayerDeadwood();
    TableControls().UpdateHintButton();
    if (AIController* ai = Ai()) ai->ResetHint();
    if (Controller().DebugSettings.Effective().ShowOpponentDeadwood) TableControls().ShowOpponentDeadwood();
    TableControls().UpdateStockCounter();

    // A turn resumed after its take still has its discard (and perhaps a gin) to make.
    if (!Computer().HaveEnoughCardsInStockToContinue() && !Computer().CanDiscard()) {
        context.GameSave()->NoMoreCards = true;
        co_await ChangeState(StateNames::HandDisclosure);
        co_return;
    }
    UpdateActionButtons();
    TableControls().UpdateFadeFocus();
    SaveGame();
    Profiles().NotifyProfile(0, ProfileEvent::ActionStart, context.MultiplayerGame);
}

void WaitForPlayerState::UpdateActionButtons() {
    const GameComputer& computer = Computer();
    if (computer.CanPass()) TableControls().ShowActionButton(ActionNames::Pass);
    else if (computer.CanBigGin()) TableControls().ShowActionButton(ActionNames::BigGin);
    else if (computer.CanGin()) TableControls().ShowActionButton(ActionNames::Gin);
    else if (computer.CanKnock()) TableControls().ShowActionButton(ActionNames::Knock);
}

// Going through Trigger means an automatic move meets the same legality and Busy checks as a tap.
// AutoMoving is set before the trigger is sent so that the handler already sees it.
void WaitForPlayerState::PerformAction(const GameAction& action) {
    GameController& controller = Controller();
    switch (action.Id) {
    case ActionNames::Pass: Context().AutoMoving = true; controller.Trigger(StateTrigger::Pass); break;
    case ActionNames::Knock: Context().AutoMoving = true; controller.Trigger(StateTrigger::Knock); break;
    case ActionNames::Gin: Context().AutoMoving = true; controller.Trigger(StateTrigger::Gin); break;
    case ActionNames::BigGin: Context().AutoMoving = true; controller.Trigger(StateTrigger::BigGin); break;
    case ActionNames::TakeStock: Context().AutoMoving = true; controller.Trigger(StateTrigger::TakeStock); break;
    case ActionNames::TakeDiscard: Context().AutoMoving = true; controller.Trigger(StateTrigger::TakeDiscard); break;
    case ActionNames::Discard:
        Context().AutoMoving = true;
        if (action.Parameter) controller.Trigger(StateTrigger::Discard, *action.Parameter);
        else controller.Trigger(StateTrigger::Discard);
        break;
    default: break; // layoffs and undercuts are not moves of a turn
    }
}

std::optional<GameAction> WaitForPlayerState::TimeoutMove() const {
    AIController* ai = Ai();
    if (ai == nullptr) return std::nullopt;
    // The timer keeps the game going; ending the round with a knock is the player's own call.
    std::vector<GameAction> moves = Computer().GetAvailableActions();
    std::erase_if(moves, [](const GameAction& move) { return move.Id == ActionNames::Knock; });
    if (moves.empty()) return std::nullopt;
    return ai->GetHintAmong(moves);
}

Engine::Routine WaitForPlayerState::OnTrigger(StateTrigger trigger, TriggerParameter parameter) {
    co_await StateBase::OnTrigger(trigger, parameter);
    // A trigger of the game that was left (stopped routines aside) does not act on this turn.
    if (Controller().CurrentState() != this || Context().GameSave() == nullptr) co_return;
    switch (trigger) {
    case StateTrigger::TakeStock: co_await TakeStock(); break;
    case StateTrigger::TakeDiscard: co_await TakeDiscard(); break;
    case StateTrigger::Discard:
        if (const Card* card = std::any_cast<Card>(&parameter)) {
            const Card chosen = *card;
            co_await Discard(chosen);
        }
        break;
    case StateTrigger::ConfirmDiscard:
        if (std::optional<Card> pending = PlayerTurnTable().PendingConfirmationCard())
            Controller().Trigger(StateTrigger::Discard, *pending);
        break;
    case StateTrigger::Pass: co_await Pass(); break;
    case StateTrigger::Knock: co_await Knock(); break;
    case StateTrigger::Gin: co_await Gin(); break;
    case StateTrigger::BigGin: co_await BigGin(); break;
    case StateTrigger::Inactive: OnInactive(); break;
    case StateTrigger::Hint: OnHint(); break;
    case StateTrigger::TimerEnd:
        if (std::optional<GameAction> move = TimeoutMove()) {
            PlayerTurnTable().ShowTimeoutMove(*move);
            PerformAction(*move);
        }
        co_return; // keeps AutoMoving
    default: break;
    }
    Context().AutoMoving = false;
}

Engine::Routine WaitForPlayerState::TakeStock() {
    GameContext& context = Context();
    const GameComputer& computer = Computer();
    if (!computer.CanTakeFromStock()) {
        if (computer.CanDiscard() && !Tips().IsShowingTips() && !context.Busy) ShowTip("YouMustDiscardACard");
        co_return;
    }
    if (context.Busy) co_return;
    BusyScope busy(context);
    BeginTake();

    Manager().TakeFromStock();
    SaveGame();
    co_await PlayerTurnTable().AnimatePlayerTake(false);

    busy.End();
    EndTake(false);
}

void WaitForPlayerState::BeginTake() {
    GameContext& context = Context();
    Profiles().NotifyProfile(0, ProfileEvent::ActionEnd, context.MultiplayerGame);
    if (AIController* ai = Ai()) ai->ResetHint();
    if (Tips().IsShowingTip("TapToTakeACard")) Tips().HideTip(true);
    TableControls().HideHintHighlights();
}

void WaitForPlayerState::EndTake(bool fromDiscard) {
    GameContext& context = Context();
    UpdateActionButtons();
    if (fromDiscard)
        Tutorial().OnTookFromDiscard();
    else
        Tutorial().OnTookFromStock();
    TableControls().UpdateFadeFocus();
    Profiles().NotifyProfile(0, ProfileEvent::ActionStart, context.MultiplayerGame);
}

Engine::Routine WaitForPlayerState::TakeDiscard() {
    GameContext& context = Context();
    const GameComputer& computer = Computer();
    if (!computer.CanTakeFromDiscard()) {
        const char* tip = computer.CanDiscard()                     ? "YouMustDiscardACard"
                          : computer.IsFirstTurnAfterBothPasses() ? "CantTakeRejected"
                                                                  : nullptr;
        if (tip && !Tips().IsShowingTips() && !context.Busy) ShowTip(tip);
        co_return;
    }
    if (context.Busy) co_return;
    BusyScope busy(context);
    BeginTake();
    TableControls().HideActionButton(ActionNames::Pass);

    Manager().TakeFromDiscard();
    SaveGame();
    co_await PlayerTurnTable().AnimatePlayerTake(true);

    busy.End();
    EndTake(true);
}

Engine::Routine WaitForPlayerState::Discard(Card card) {
    GameContext& context = Context();
    if (!Computer().CanDiscard(card) || context.Busy) {
        ShowDiscardRefusalTip(card);
        co_return;
    }
    BusyScope busy(context);
    GameSave& save = *context.GameSave();
    if (Settings().ConfirmCardOn() && !PlayerTurnTable().IsConfirmationPending(card) && !save.WentGin && !save.Knocking &&
        !context.AutoMoving) {
        co_await PlayerTurnTable().MarkPendingConfirmation(card);
        co_return;
    }

    Manager().Discard(card);
    TableControls().HideHintHighlights();
    PlayerTurnTable().RemovePlayerCard(card);
    Tutorial().OnDiscarded(card);
    Profiles().NotifyProfile(0, ProfileEvent::TurnEnd, context.MultiplayerGame);

    StateNames next = StateNames::HandDisclosure;
    if (!save.Knocking && !save.WentGin) {
        save.TurnNumber += 1;
        next = StateNames::WaitForOpponent;
    }
    SaveGame(next);
    if (save.Knocking) {
        co_await TableControls().ShowCall(GameContext::PlayerIndex, ActionNames::Knock, CallSeconds);
        Profiles().NotifyProfile(1, ProfileEvent::PlayerKnockOrGin, context.MultiplayerGame);
    }
    if (Tutorial().AlwaysShowDeadwoodIndicator() ||
        Statistics().GamesStarted() <= Tutorial().GamesToShowDeadwoodIndicator())
        PlayerTurnTable().ShowDeadwoodDecrease(card.GetValue());
    co_await PlayerTurnTable().AnimatePlayerDiscard(card);
    busy.HandOver();
    co_await ChangeState(next);
}

void WaitForPlayerState::ShowDiscardRefusalTip(Card card) {
    GameContext& context = Context();
    const GameComputer& computer = Computer();
    const bool tipShowing = Tips().IsShowingTips();
    if (computer.IsJustTakenFromDiscardPile(card)) {
        if (!tipShowing) ShowTip("DiscardCardCannotBeDiscarded");
        return;
    }
    if (computer.CanDiscard()) return;
    const bool fromStock = computer.CanTakeFromStock();
    const bool fromDiscard = computer.CanTakeFromDiscard();
    if (fromStock && fromDiscard) {
        if (!tipShowing && !context.Busy && !context.DiscardPile().empty())
            ShowTip("DrawOrTake", std::nullopt, context.DiscardPile().back().ToString());
    } else if (!fromStock) {
        // A prompt on show already says which card to take: it stays rather than give way to a general tip.
        const std::int32_t stage = Tutorial().TutorialStage();
        if (stage >= FirstTakeFirstCardPromptStage && stage <= FirstKnockTapStage && !tipShowing)
            ShowTip("YouMustTakeCard", 3.0, {}, true);
    } else if (!fromDiscard) {
        if (!tipShowing && !context.Busy) ShowTip("Draw");
    }
}

Engine::Routine WaitForPlayerState::Pass() {
    GameContext& context = Context();
    if (!Computer().CanPass() || context.Busy) co_return;
    BusyScope busy(context);
    Manager().Pass();
    TableControls().HideActionButton(ActionNames::Pass);
    TableControls().HideHintHighlights();
    Profiles().NotifyProfile(0, ProfileEvent::TurnEnd, context.MultiplayerGame);
    Tutorial().OnPassed();
    context.GameSave()->TurnNumber += 1;
    SaveGame(StateNames::WaitForOpponent);
    co_await TableControls().ShowCall(GameContext::PlayerIndex, ActionNames::Pass, CallSeconds);
    busy.HandOver();
    co_await ChangeState(StateNames::WaitForOpponent);
}

Engine::Routine WaitForPlayerState::Knock() {
    GameContext& context = Context();
    if (!Computer().CanKnock() || context.Busy) co_return;
    Manager().Knock();
    TableControls().HideActionButton(ActionNames::Knock);
    TableControls().HideHintHighlights();
    Profiles().NotifyProfile(0, ProfileEvent::TurnEnd, context.MultiplayerGame);
    Tutorial().OnKnocked();
    Controller().Trigger(StateTrigger::Discard, Manager().GetCardAfterGinOrKnock());
}

Engine::Routine WaitForPlayerState::Gin() {
    GameContext& context = Context();
    if (!Computer().CanGin() || context.Busy) co_return;
    BusyScope busy(context);
    Manager().Gin();
    TableControls().HideActionButton(ActionNames::Gin);
    TableControls().HideHintHighlights();
    Profiles().NotifyProfile(0, ProfileEvent::TurnEnd, context.MultiplayerGame);
    co_await TableControls().ShowCall(GameContext::PlayerIndex, ActionNames::Gin, CallSeconds);
    Profiles().NotifyProfile(1, ProfileEvent::PlayerKnockOrGin, context.MultiplayerGame);
    Tutorial().OnGin();
    const Card card = Manager().GetCardAfterGinOrKnock();
    busy.End(); // the discard takes it on
    Controller().Trigger(StateTrigger::Discard, card);
}

Engine::Routine WaitForPlayerState::BigGin() {
    GameContext& context = Context();
    if (!Computer().CanBigGin() || context.Busy) co_return;
    BusyScope busy(context);
    Manager().BigGin();
    TableControls().HideActionButton(ActionNames::BigGin);
    TableControls().HideHintHighlights();
    Profiles().NotifyProfile(0, ProfileEvent::TurnEnd, context.MultiplayerGame);
    Tutorial().OnBigGin();
    co_await TableControls().ShowCall(GameContext::PlayerIndex, ActionNames::BigGin, CallSeconds);
    Profiles().NotifyProfile(1, ProfileEvent::PlayerKnockOrGin, context.MultiplayerGame);
    busy.HandOver();
    co_await ChangeState(StateNames::HandDisclosure);
}

void WaitForPlayerState::OnInactive() {
    GameContext& context = Context();
    if (!Tips().IsShowingTips() && !context.Busy) Tutorial().OnInactive();
    if (Computer().CanTakeFromStock() && Computer().CanTakeFromDiscard() && !Tips().IsShowingTips() &&
        Tutorial().IsTutorialActive() && !context.Busy)
        ShowTip("TapToTakeACard", 0.0);
}

void WaitForPlayerState::OnHint() {
    if (Context().Busy || !Manager().CanUseHint()) return;
    AIController* ai = Ai();
    if (ai == nullptr) return;
    if (std::optional<GameAction> hint = ai->GetHint()) {
        TableControls().HighlightHint(*hint);
        Tutorial().ShowHintTip(*hint);
    }
}

Engine::Routine WaitForPlayerState::OnExit() {
    PlayerTurnTable().OnPlayerTurnExit();
    TableControls().HideActionButtons(true);
    Tips().HideTip(true);
    TableControls().HideHintHighlights();
    if (AIController* ai = Ai()) ai->ResetHint();
    Context().AutoMoving = false;
    co_await Engine::WaitFrame();
}

} // namespace CorvaneLab

#include "flow/LaunchGameState.h"

#include <exception>
#include <optional>

#include "ai/AIController.h"
#include "common/CommonLogger.h"
#include "common/TutorialStage.h"
#include "engine/routine/WaitUntil.h"
#include "flow/GameController.h"
#include "flow/IFlowTableDisclosure.h"
#include "flow/IFlowTableRound.h"
#include "flow/IFlowAnalytics.h"
#include "flow/IFlowOnline.h"
#include "flow/IFlowPopups.h"
#include "flow/IFlowProfiles.h"
#include "flow/IFlowSound.h"
#include "flow/IFlowStatistics.h"
#include "flow/IFlowTips.h"
#include "flow/IFlowTutorial.h"

namespace CorvaneLab {
namespace {
constexpr auto ObjectiveDisplayStage = static_cast<std::int32_t>(TutorialStage::ObjectiveDisplay);
}

// Decides whether OnEntry may jump to a stored state. An id such as LaunchGame gives false, which
// makes OnEntry drop the loaded record and start anew.
bool LaunchGameState::IsResumableState(StateNames id) {
    switch (id) {
    case StateNames::WaitForOpponent:
    case StateNames::WaitForPlayer:
    case StateNames::HandDisclosure:
    case StateNames::RoundResult:
    case StateNames::GameResult: return true; // a finished game only (the load checks it)
    default: return false;
    }
}

Engine::Routine LaunchGameState::OnTrigger(StateTrigger trigger, TriggerParameter parameter) {
    co_await StateBase::OnTrigger(trigger, std::move(parameter));
    if (trigger == StateTrigger::Inactive) Tutorial().OnInactive();
}

Engine::Routine LaunchGameState::OnEntry() {
    std::optional<StateNames> lastSavedState;
    bool loaded = false;
    _searchingForOpponent = false;
    GameContext& context = Context();
    const GameSettings& settings = Controller().GameSettings;

    if (context.LoadFromSave) {
        Sound().PlaySound(Sfx::RoomEnter);
        loaded = Manager().TryLoadSavedGame(lastSavedState);
        if (loaded && !(lastSavedState && IsResumableState(*lastSavedState))) {
            // A stored state we cannot resume in (an unknown number, or one no save names): the record
            // cannot be continued safely, so a new game starts.
            CommonLogger::LogError("State with id {0} is not registered!",
                                   lastSavedState ? static_cast<int>(*lastSavedState) : -1);
            Manager().KeepAsideSavedGame("it was saved in a state that is not registered");
            context.LocalGameProgress.reset();
            loaded = false;
        }
        if (!loaded) lastSavedState.reset();
    }

    GameSave* current = context.GameSave();
    if (!loaded && (current == nullptr || current->IsGameFinished(settings)) && !context.MultiplayerGame) {
        AIController* ai = Ai();
        if (current && ai && ai->WasAILevelChangedManually() && current->AILevel != ai->CurrentAI().Level)
            Analytics().OnDifficultyChangedManually(current->AILevel, ai->CurrentAI().Level);
        context.LocalGameProgress = Manager().CreateNewGameSave(false);
    }
    GameSave* save = context.GameSave();
    if (save == nullptr) {
        // An online launch without its record: nothing to deal; back to the game against the computer.
        CommonLogger::LogError("The launch found no game record to play");
        context.MultiplayerGame = false;
        context.LoadFromSave = true;
        co_await ChangeState(StateNames::LaunchGame);
        co_return;
    }

    if (!loaded) {
        if (!save->StockPile.empty() || !save->DiscardPile.empty()) {
            // A round that was left without its cleanup (its resume failed): dealing onto it would
            // double the deck.
            CommonLogger::LogWarn("The launch found round {0} still on the record; it is cleared first", save->RoundNumber);
            save->Reset();
        }
        save->RoundNumber += 1;
        save->RoundScores.emplace_back();
        if (!Tutorial().TryApplyTutorialRound(Manager())) {
            Manager().ShuffleCards();
            Manager().PickDealer();
            Manager().DistributeCards();
        }
        Manager().ProcessHands();
    }
    context.LoadFromSave = false;

    RoundTable().ResetTable();

    const bool multiplayer = context.MultiplayerGame;
    if (multiplayer && save->RoundNumber == 1) {
        RoundTable().SetStockPileVisible(false);
        Tips().HideAllPointingControls();
        Tips().HideTip(false);
        _searchingForOpponent = true;
        if (Online().ShowMultiplayerHelpFirstTimePlayingMultiplayer() && !Tips().HasShownTutorialTip("LeaderboardHelp")) {
            Tips().SetTutorialTipAsShown("LeaderboardHelp");
            Popups().ShowPopup(PopupNames::MultiplayerHelp);
            auto showing = [popups = &Popups()] { return popups->IsAnyPopupShowing(); };
            co_await Engine::WaitWhile(showing);
        }
        bool found = true;
        co_await Online().RunOpponentSearch(&found);
        _searchingForOpponent = false;
        RoundTable().SetStockPileVisible(true);
        if (!found) {
            NewGameOptions options;
            options.Multiplayer = false;
            options.ForceStart = true;
            co_await OnNewGame(options);
            co_return;
        }
    }

    RoundTable().ShowRoundInfo(multiplayer);

    // A game is counted once, when its first round is dealt; a resume in round 1 is not a new game.
    if (save->RoundNumber == 1 && !loaded) Statistics().OnNewGameStarted(multiplayer);
    if (save->RoundNumber == 1 || loaded) {
        Profiles().NotifyProfile(0, ProfileEvent::GameLaunch, multiplayer);
        Profiles().NotifyProfile(1, ProfileEvent::GameLaunch, multiplayer);
    }
    if (multiplayer) {
        if (save->RoundNumber == 1) Analytics().OnMultiplayerGameStarted();
        else Profiles().NotifyProfile(1, ProfileEvent::NewRound, multiplayer);
    }

    try {
        RoundTable().SpawnHowToPlayCards();
    } catch (const std::exception& e) {
        CommonLogger::LogException(e);
    }

    if (Tutorial().TutorialStage() == ObjectiveDisplayStage) {
        Popups().ShowPopup(PopupNames::HowToPlay);
        auto showing = [popups = &Popups()] { return popups->IsAnyPopupShowing(); };
        co_await Engine::WaitWhile(showing);
        Tutorial().OnDismissedHowToPlayPopup();
        // "I know how to play" deals the round again at random: the table shows that deal's commitment.
        RoundTable().ShowRoundInfo(multiplayer);
    }

    if (context.WasAfk) {
        context.WasAfk = false;
        if (Online().ShowNotificationAboutAbandonedGame()) {
            Engine::Routine tip = Tips().ShowTip("MultiplayerAbandoned", std::nullopt, {}, false);
            co_await std::move(tip);
        }
    }

    if (loaded && lastSavedState) {
        RoundTable().LayOutResumedGame();
        // A round that is over shows no turn controls (counters, piles, the cards button) behind its result.
        if (*lastSavedState == StateNames::RoundResult || *lastSavedState == StateNames::GameResult)
            DisclosureTable().PrepareDisclosure();
        Tutorial().OnCardDistribution();
        Tutorial().OnDiscardReveal();
        CommonLogger::Log("Resuming the saved game in {0}: round {1}, turn {2}", StateNamesName(*lastSavedState),
                          save->RoundNumber, save->TurnNumber);
        Controller().GameResumed.Invoke(*lastSavedState);
        co_await ChangeState(*lastSavedState);
        co_return;
    }

    const StateNames next =
        save->DealerIndex == GameContext::OpponentIndex ? StateNames::WaitForPlayer : StateNames::WaitForOpponent;
    save->TurnNumber += 1;
    SaveGame(next);
    co_await RoundTable().AnimateRoundStart();
    co_await ChangeState(next);
}

} // namespace CorvaneLab

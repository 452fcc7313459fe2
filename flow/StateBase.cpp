#include "flow/StateBase.h"

#include <exception>
#include <memory>

#include "ai/AIController.h"
#include "common/CommonLogger.h"
#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitUntil.h"
#include "engine/tween/TweenManager.h"
#include "flow/GameController.h"
#include "flow/IFlowTable.h"
#include "flow/FlowServices.h"

namespace CorvaneLab {

GameContext& StateBase::Context() const { return _controller->GameContext(); }
GameManager& StateBase::Manager() const { return _controller->Manager(); }
const GameComputer& StateBase::Computer() const { return std::as_const(*_controller).Computer(); }
IFlowTableRound& StateBase::RoundTable() const { return _controller->Table(); }
IFlowTableControls& StateBase::TableControls() const { return _controller->Table(); }
IFlowTablePlayerTurn& StateBase::PlayerTurnTable() const { return _controller->Table(); }
IFlowTableOpponentTurn& StateBase::OpponentTurnTable() const { return _controller->Table(); }
IFlowTableDisclosure& StateBase::DisclosureTable() const { return _controller->Table(); }
IFlowStartup& StateBase::Startup() const { return _controller->Services().Startup; }
IFlowSound& StateBase::Sound() const { return _controller->Services().Sound; }
IFlowSettings& StateBase::Settings() const { return _controller->Services().Settings; }
IFlowStatistics& StateBase::Statistics() const { return _controller->Services().Statistics; }
IFlowTutorial& StateBase::Tutorial() const { return _controller->Services().Tutorial; }
IFlowTips& StateBase::Tips() const { return _controller->Services().Tips; }
IFlowPopups& StateBase::Popups() const { return _controller->Services().Popups; }
IFlowAdvertising& StateBase::Advertising() const { return _controller->Services().Advertising; }
IFlowAnalytics& StateBase::Analytics() const { return _controller->Services().Analytics; }
IFlowOnline& StateBase::Online() const { return _controller->Services().Online; }
IFlowProfiles& StateBase::Profiles() const { return _controller->Services().Profiles; }
void StateBase::SaveGame(std::optional<StateNames> lastState) { _controller->SaveGame(lastState ? lastState : Id()); }

AIController* StateBase::Ai() const { return _controller->ComputerPlayer(); }

Engine::Routine StateBase::OnEntry() { co_await Engine::WaitFrame(); }
Engine::Routine StateBase::OnExit() { co_await Engine::WaitFrame(); }

Engine::Routine StateBase::OnTrigger(StateTrigger trigger, TriggerParameter parameter) {
    GameContext& context = Context();
    switch (trigger) {
    case StateTrigger::MultiplayerAfk:
        if (context.MultiplayerGame && CanGivePenaltyForMultiplayerAfk()) {
            StopAllAnimationsAndRoutines();
            context.WasAfk = true;
            Popups().HideAllPopups();
            Online().ProcessPoints(false);
            Controller().StartRoutine(LoadGame(false, true));
        }
        break;
    case StateTrigger::ToggleCardsTooltip:
        if (Settings().CardsTooltipOn()) {
            if (TableControls().IsRemainingCardsShowing()) {
                Settings().SetShowingRemainingCardsTooltip(false);
                co_await TableControls().ShowRemainingCards(false);
            } else if (CanShowCardsTooltip()) {
                co_await TableControls().ShowRemainingCards(true);
            }
        }
        break;
    case StateTrigger::ShowNewGame:
        if (CanShowNewGame()) Popups().ShowPopup(PopupNames::ChooseGame);
        break;
    case StateTrigger::ShowScore:
        if (CanShowScore()) Popups().ShowPopup(PopupNames::Scoreboard);
        break;
    case StateTrigger::ShowSettings:
        if (CanShowSettings()) Popups().ShowPopup(PopupNames::Settings);
        break;
    case StateTrigger::NewGame:
        if (const auto* options = std::any_cast<NewGameOptions>(&parameter)) co_await OnNewGame(*options);
        break;
    case StateTrigger::ShowLeaderboard:
        if (CanShowLeaderboard()) Popups().ShowPopup(PopupNames::Leaderboard);
        break;
    default: break;
    }
    co_await Engine::WaitFrame();
}

Engine::Routine StateBase::AskForRate(IFlowPopups& popups) {
    popups.ShowPopup(PopupNames::Rate);
    auto showing = [&popups] { return popups.IsAnyPopupShowing(); };
    co_await Engine::WaitWhile(showing);
}

Engine::Routine StateBase::OnNewGame(NewGameOptions options) {
    GameContext& context = Context();
    GameSave* save = context.GameSave();
    if (!options.Multiplayer) {
        if (save == nullptr || save->IsGameFinished(Controller().GameSettings) || options.ForceStart) {
            Popups().HideAllPopups();
            StopAllAnimationsAndRoutines();
            if (Advertising().CanShowOnForceNewGame()) Advertising().ShowInterstitial();
            if (save) {
                save->GameAbandoned = true;
                Manager().RevealDeal();  // the abandoned round is over for good
            }
            Controller().StartRoutine(LoadGame(false, context.MultiplayerGame));
        } else {
            Popups().ShowPopup(PopupNames::NewGame, false);
        }
        co_return;
    }

    const bool inProgress = context.MultiplayerGame && save && !save->IsGameFinished(Controller().GameSettings);
    if (inProgress && !options.ForceStart) {
        Popups().ShowPopup(PopupNames::NewGame, true);
        co_return;
    }
    if (!Advertising().RewardedAvailable()) {
        Popups().ShowNoAdsAvailable();
        co_return;
    }
    // The flag outlives this routine when the callback stops it, so it lives on the heap.
    auto playing = std::make_shared<bool>(true);
    GameController* controller = &Controller();
    StateBase* self = this;
    try {
        Advertising().PlayRewarded([playing, controller, self](bool earned) {
            if (earned) {
                GameContext& ctx = controller->GameContext();
                GameSave* current = ctx.GameSave();
                if (ctx.MultiplayerGame && current && !current->IsGameFinished(controller->GameSettings) &&
                    controller->Services().Online.ApplyLossPointsWhenRestartingExistingGame())
                    controller->Services().Online.ProcessPoints(false);
                controller->Services().Online.SetupMultiplayerGame();
                self->StopAllAnimationsAndRoutines();
                controller->Services().Popups.HideAllPopups();
                controller->StartRoutine(self->LoadGame(true, false));
            } else {
                controller->Services().Popups.ShowNoAdsAvailable();
            }
            *playing = false;
        });
    } catch (const std::exception& e) {
        CommonLogger::LogException(e);
        *playing = false;
    }
    bool* flag = playing.get();
    auto stillPlaying = [flag] { return *flag; };
    co_await Engine::WaitWhile(stillPlaying);
    Popups().HideAllPopups();
}

// Cleanup comes first, while the context flags still describe the game being left.
Engine::Routine StateBase::LoadGame(bool multiplayer, bool loadFromSave) {
    Cleanup();
    Context().LoadFromSave = loadFromSave;
    Context().MultiplayerGame = multiplayer;
    co_await ChangeState(StateNames::LaunchGame);
}

void StateBase::Cleanup() {
    RoundTable().ClearTable();
    if (GameSave* save = Context().GameSave()) save->Reset();
    Context().AutoMoving = false;
}

// Routines are stopped before the tweens are killed, so a routine that was waiting on a tween is
// already stopped when the tween goes.
void StateBase::StopAllAnimationsAndRoutines() {
    Controller().StopAllRoutines();
    Engine::TweenManager::Current().KillAll(true);
}

} // namespace CorvaneLab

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
#include "flow/IGameFlowServices.h"

namespace CorvaneLab {

GameContext& StateBase::Context() const { return _controller->GameContext(); }
GameManager& StateBase::Manager() const { return _controller->Manager(); }
const GameComputer& StateBase::Computer() const { return std::as_const(*_controller).Computer(); }
IFlowTable& StateBase::Table() const { return _controller->Table(); }
IGameFlowServices& StateBase::Services() const { return _controller->Services(); }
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
            Services().HideAllPopups();
            Services().ProcessPoints(false);
            Controller().StartRoutine(LoadGame(false, true));
        }
        break;
    case StateTrigger::ToggleCardsTooltip:
        if (Services().CardsTooltipOn()) {
            if (Table().IsRemainingCardsShowing()) {
                Services().SetShowingRemainingCardsTooltip(false);
                co_await Table().ShowRemainingCards(false);
            } else if (CanShowCardsTooltip()) {
                co_await Table().ShowRemainingCards(true);
            }
        }
        break;
    case StateTrigger::ShowNewGame:
        if (CanShowNewGame()) Services().ShowPopup(PopupNames::ChooseGame);
        break;
    case StateTrigger::ShowScore:
        if (CanShowScore()) Services().ShowPopup(PopupNames::Scoreboard);
        break;
    case StateTrigger::ShowSettings:
        if (CanShowSettings()) Services().ShowPopup(PopupNames::Settings);
        break;
    case StateTrigger::NewGame:
        if (const auto* options = std::any_cast<NewGameOptions>(&parameter)) co_await OnNewGame(*options);
        break;
    case StateTrigger::ShowLeaderboard:
        if (CanShowLeaderboard()) Services().ShowPopup(PopupNames::Leaderboard);
        break;
    default: break;
    }
    co_await Engine::WaitFrame();
}

Engine::Routine StateBase::AskForRate(IGameFlowServices& services) {
    services.ShowPopup(PopupNames::Rate);
    auto showing = [&services] { return services.IsAnyPopupShowing(); };
    co_await Engine::WaitWhile(showing);
}

Engine::Routine StateBase::OnNewGame(NewGameOptions options) {
    GameContext& context = Context();
    GameSave* save = context.GameSave();
    if (!options.Multiplayer) {
        if (save == nullptr || save->IsGameFinished(Controller().GameSettings) || options.ForceStart) {
            Services().HideAllPopups();
            StopAllAnimationsAndRoutines();
            if (Services().CanShowOnForceNewGame()) Services().ShowInterstitial();
            if (save) {
                save->GameAbandoned = true;
                Manager().RevealDeal();  // the abandoned round is over for good
            }
            Controller().StartRoutine(LoadGame(false, context.MultiplayerGame));
        } else {
            Services().ShowPopup(PopupNames::NewGame, false);
        }
        co_return;
    }

    const bool inProgress = context.MultiplayerGame && save && !save->IsGameFinished(Controller().GameSettings);
    if (inProgress && !options.ForceStart) {
        Services().ShowPopup(PopupNames::NewGame, true);
        co_return;
    }
    if (!Services().RewardedAvailable()) {
        Services().ShowNoAdsAvailable();
        co_return;
    }
    // The flag outlives this routine when the callback stops it, so it lives on the heap.
    auto playing = std::make_shared<bool>(true);
    GameController* controller = &Controller();
    StateBase* self = this;
    try {
        Services().PlayRewarded([playing, controller, self](bool earned) {
            if (earned) {
                GameContext& ctx = controller->GameContext();
                GameSave* current = ctx.GameSave();
                if (ctx.MultiplayerGame && current && !current->IsGameFinished(controller->GameSettings) &&
                    controller->Services().ApplyLossPointsWhenRestartingExistingGame())
                    controller->Services().ProcessPoints(false);
                controller->Services().SetupMultiplayerGame();
                self->StopAllAnimationsAndRoutines();
                controller->Services().HideAllPopups();
                controller->StartRoutine(self->LoadGame(true, false));
            } else {
                controller->Services().ShowNoAdsAvailable();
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
    Services().HideAllPopups();
}

Engine::Routine StateBase::LoadGame(bool multiplayer, bool loadFromSave) {
    Cleanup();
    Context().LoadFromSave = loadFromSave;
    Context().MultiplayerGame = multiplayer;
    co_await ChangeState(StateNames::LaunchGame);
}

void StateBase::Cleanup() {
    Table().ClearTable();
    if (GameSave* save = Context().GameSave()) save->Reset();
    Context().AutoMoving = false;
}

void StateBase::StopAllAnimationsAndRoutines() {
    Controller().StopAllRoutines();
    Engine::TweenManager::Current().KillAll(true);
}

} // namespace CorvaneLab

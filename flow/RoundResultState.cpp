/*
 * Shows the result popup on entry and then stays idle until a Next trigger arrives. Next leads
 * through the optional rating prompt and interstitial to GameResult if the game is finished, or
 * otherwise through a cleanup to the next launch.
 */
#include "flow/RoundResultState.h"

#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitUntil.h"
#include "flow/GameController.h"
#include "flow/IFlowTable.h"
#include "flow/IGameFlowServices.h"

namespace CorvaneLab {

Engine::Routine RoundResultState::OnEntry() {
    _continuing = false;
    Table().UpdateScore();
    Services().ShowPopup(PopupNames::RoundResult);
    co_await Engine::WaitFrame();
}

Engine::Routine RoundResultState::OnTrigger(StateTrigger trigger, TriggerParameter parameter) {
    co_await StateBase::OnTrigger(trigger, std::move(parameter));
    // The state must still be the current one, since the base handler has suspended at least once
    // by now. The flag is set before any further wait, so a second Next arriving during the rating
    // prompt stops here.
    if (trigger != StateTrigger::Next || _continuing || Controller().CurrentState() != this) co_return;
    _continuing = true;
    GameContext& context = Context();
    IGameFlowServices& services = Services();
    const GameSettings& settings = Controller().GameSettings;

    GameSave* save = context.GameSave();
    const bool multiplayerInProgress = context.MultiplayerGame && save && !save->IsGameFinished(settings);
    if (!multiplayerInProgress && services.CanAskForRate()) {
        services.ShowPopup(PopupNames::Rate);
        auto showing = [&services] { return services.IsAnyPopupShowing(); };
        co_await Engine::WaitWhile(showing);
    }
    if (services.CanShowOnFinishedRound()) services.ShowInterstitial();

    // Read again because the prompt may have suspended this routine for a long time. A missing
    // record leads to GameResult, not to another deal.
    save = context.GameSave();
    if (save == nullptr || save->IsGameFinished(settings)) {
        co_await ChangeState(StateNames::GameResult);
    } else {
        Cleanup();
        co_await ChangeState(StateNames::LaunchGame);
    }
}

} // namespace CorvaneLab

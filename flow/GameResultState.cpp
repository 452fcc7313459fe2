#include "flow/GameResultState.h"

#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitUntil.h"
#include "flow/GameController.h"
#include "flow/IGameFlowServices.h"

namespace CorvaneLab {

Engine::Routine GameResultState::OnEntry() {
    _leaving = false;
    Services().ShowPopup(PopupNames::GameResult);
    co_await Engine::WaitFrame();
}

Engine::Routine GameResultState::OnTrigger(StateTrigger trigger, TriggerParameter parameter) {
    co_await StateBase::OnTrigger(trigger, std::move(parameter));
    if (_leaving || Controller().CurrentState() != this) co_return;
    GameContext& context = Context();
    IGameFlowServices& services = Services();
    if (trigger == StateTrigger::Next) {
        // The game is over and its result seen: now the rating prompt may ask, then an advertisement
        // may follow, in the order they keep after every other round.
        _leaving = true;
        if (services.CanAskForRate()) co_await AskForRate(services);
        if (services.CanShowOnFinishedRound()) services.ShowInterstitial();
        _leaving = false;
        if (context.MultiplayerGame) {
            if (services.HigherTierUnlocked()) {
                services.ClearHigherTierUnlocked();
                services.ShowPopup(PopupNames::TierUnlocked);
                auto showing = [&services] { return services.IsAnyPopupShowing(); };
                co_await Engine::WaitWhile(showing);
            }
            services.ShowPopup(PopupNames::Leaderboard);
            co_return;
        }
        _leaving = true;
        Cleanup();
        context.MultiplayerGame = false;
        co_await ChangeState(StateNames::LaunchGame);
    } else if (trigger == StateTrigger::HideLeaderboard) {
        _leaving = true;
        Cleanup();
        context.LoadFromSave = true;
        context.MultiplayerGame = false;
        co_await ChangeState(StateNames::LaunchGame);
    }
}

} // namespace CorvaneLab

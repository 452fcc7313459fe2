#include "flow/GameResultState.h"

#include <vector>

#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitUntil.h"
#include "flow/GameController.h"
#include "flow/IFlowAdvertising.h"
#include "flow/IFlowOnline.h"
#include "flow/IFlowPopups.h"

namespace CorvaneLab {

Engine::Routine GameResultState::OnEntry() {
    _leaving = false;
    Popups().ShowPopup(PopupNames::GameResult);
    co_await Engine::WaitFrame();
}

Engine::Routine GameResultState::OnTrigger(StateTrigger trigger, TriggerParameter parameter) {
    co_await StateBase::OnTrigger(trigger, std::move(parameter));
    if (_leaving || Controller().CurrentState() != this) co_return;
    GameContext& context = Context();
    if (trigger == StateTrigger::Next) {
        // The game is over and its result seen: now the rating prompt may ask, then an advertisement
        // may follow, in the order they keep after every other round.
        _leaving = true;
        if (Advertising().CanAskForRate()) co_await AskForRate(Popups());
        if (Advertising().CanShowOnFinishedRound()) Advertising().ShowInterstitial();
        _leaving = false;
        if (context.MultiplayerGame) {
            const std::vector<PopupNames> gameEnd = Online().TakeGameEndPopups();
            for (const PopupNames popup : gameEnd) {
                Popups().ShowPopup(popup);
                auto showing = [popups = &Popups()] { return popups->IsAnyPopupShowing(); };
                co_await Engine::WaitWhile(showing);
            }
            Popups().ShowPopup(PopupNames::Leaderboard);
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

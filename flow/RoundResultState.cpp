#include "flow/RoundResultState.h"

#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitUntil.h"
#include "flow/GameController.h"
#include "flow/IFlowTableRound.h"
#include "flow/IFlowAdvertising.h"
#include "flow/IFlowPopups.h"

namespace CorvaneLab {

Engine::Routine RoundResultState::OnEntry() {
    _continuing = false;
    RoundTable().UpdateScore();
    Popups().ShowPopup(PopupNames::RoundResult);
    co_await Engine::WaitFrame();
}

Engine::Routine RoundResultState::OnTrigger(StateTrigger trigger, TriggerParameter parameter) {
    co_await StateBase::OnTrigger(trigger, std::move(parameter));
    if (trigger != StateTrigger::Next || _continuing || Controller().CurrentState() != this) co_return;
    _continuing = true;
    GameContext& context = Context();
    const GameSettings& settings = Controller().GameSettings;

    GameSave* save = context.GameSave();
    // The round that ends the game goes straight on to the game's result: the rating prompt and the
    // advertisement come after it, not between the last reveal and the result.
    if (save == nullptr || save->IsGameFinished(settings)) {
        co_await ChangeState(StateNames::GameResult);
        co_return;
    }
    if (!context.MultiplayerGame && Advertising().CanAskForRate()) co_await AskForRate(Popups());
    if (Advertising().CanShowOnFinishedRound()) Advertising().ShowInterstitial();

    save = context.GameSave();
    if (save == nullptr || save->IsGameFinished(settings)) {
        co_await ChangeState(StateNames::GameResult);
    } else {
        Cleanup();
        co_await ChangeState(StateNames::LaunchGame);
    }
}

} // namespace CorvaneLab

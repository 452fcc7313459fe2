#include "flow/WaitForOpponentState.h"

#include <optional>

#include "ai/AIController.h"
#include "common/CommonLogger.h"
#include "engine/platform/Random.h"
#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitSeconds.h"
#include "flow/GameController.h"
#include "flow/IFlowTableControls.h"
#include "flow/IFlowTableOpponentTurn.h"
#include "flow/IFlowOnline.h"
#include "flow/IFlowProfiles.h"
#include "flow/IFlowSound.h"
#include "flow/IFlowTutorial.h"
#include "rules/GameComputer.h"

namespace CorvaneLab {
namespace {
constexpr double CallSeconds = 1.0;
}

std::optional<GameAction> WaitForOpponentState::ChooseAction() {
    GameAction scripted;
    if (Tutorial().TryChooseAction(scripted)) return scripted;
    if (AIController* ai = Ai()) return ai->ChooseAction();
    // Without a computer player (tools, tests) the first legal move is played.
    const std::vector<GameAction> actions = Computer().GetAvailableActions();
    if (actions.empty()) return std::nullopt;
    return actions.front();
}

Engine::Routine WaitForOpponentState::OnEntry() {
    GameContext& context = Context();
    GameSave& save = *context.GameSave();
    save.CurrentPlayerIndex = GameContext::OpponentIndex;
    if (Controller().DebugSettings.Effective().ShowOpponentDeadwood) TableControls().ShowOpponentDeadwood();
    TableControls().UpdateStockCounter();

    if (!Computer().HaveEnoughCardsInStockToContinue() && !Computer().CanDiscard()) {
        save.NoMoreCards = true;
        co_await ChangeState(StateNames::HandDisclosure);
        co_return;
    }
    std::optional<GameAction> action = ChooseAction();
    if (!action) {
        CommonLogger::LogError("The computer has no move in round {0}, turn {1}", save.RoundNumber, save.TurnNumber);
        co_await Engine::WaitFrame();
        co_return;
    }
    Profiles().NotifyProfile(1, ProfileEvent::ActionStart, context.MultiplayerGame);
    if (context.MultiplayerGame) {
        const auto [low, high] = Online().FakeOpponentTurnTimeInterval();
        co_await Engine::WaitSeconds(Engine::Random::Shared().Range(low, high));
    }
    co_await PerformAction(*action);
}

Engine::Routine WaitForOpponentState::PerformAction(GameAction action) {
    GameContext& context = Context();
    GameManager& manager = Manager();
    const bool multiplayer = context.MultiplayerGame;

    const double delay = Controller().AIActionDelay(action.Id);
    if (delay > 0) co_await Engine::WaitSeconds(delay);
    Profiles().NotifyProfile(1, ProfileEvent::ActionEnd, multiplayer);

    GameSave& save = *context.GameSave();
    switch (action.Id) {
    case ActionNames::Pass:
        manager.Pass();
        save.TurnNumber += 1;
        SaveGame(StateNames::WaitForPlayer);
        Profiles().NotifyProfile(1, ProfileEvent::TurnEnd, multiplayer);
        co_await TableControls().ShowCall(GameContext::OpponentIndex, ActionNames::Pass, CallSeconds);
        co_await ChangeState(StateNames::WaitForPlayer);
        break;
    case ActionNames::Knock:
    case ActionNames::Gin: {
        if (action.Id == ActionNames::Knock) manager.Knock();
        else manager.Gin();
        co_await TableControls().ShowCall(GameContext::OpponentIndex, action.Id, CallSeconds);
        Profiles().NotifyProfile(1, ProfileEvent::KnockOrGin, multiplayer);
        Profiles().NotifyProfile(1, ProfileEvent::TurnEnd, multiplayer);
        const GameAction discard(ActionNames::Discard, manager.GetCardAfterGinOrKnock());
        co_await PerformAction(discard);
        break;
    }
    case ActionNames::BigGin:
        manager.BigGin();
        SaveGame(StateNames::HandDisclosure);
        Profiles().NotifyProfile(1, ProfileEvent::KnockOrGin, multiplayer);
        Profiles().NotifyProfile(1, ProfileEvent::TurnEnd, multiplayer);
        co_await TableControls().ShowCall(GameContext::OpponentIndex, ActionNames::BigGin, CallSeconds);
        co_await ChangeState(StateNames::HandDisclosure);
        break;
    case ActionNames::Discard: {
        if (!action.Parameter) {
            CommonLogger::LogError("The computer's discard names no card");
            co_await Engine::WaitFrame();
            break;
        }
        const Card card = *action.Parameter;
        manager.Discard(card);
        const StateNames next =
            save.WentGin || save.Knocking ? StateNames::HandDisclosure : StateNames::WaitForPlayer;
        save.TurnNumber += 1;
        SaveGame(next);
        Profiles().NotifyProfile(1, ProfileEvent::TurnEnd, multiplayer);
        co_await OpponentTurnTable().AnimateOpponentDiscard(card);
        co_await ChangeState(next);
        break;
    }
    case ActionNames::TakeStock:
    case ActionNames::TakeDiscard: {
        const bool fromDiscard = action.Id == ActionNames::TakeDiscard;
        if (fromDiscard) manager.TakeFromDiscard();
        else manager.TakeFromStock();
        SaveGame(StateNames::WaitForOpponent);
        Sound().PlaySound(Sfx::CardSlide);
        co_await OpponentTurnTable().AnimateOpponentTake(fromDiscard);
        Profiles().NotifyProfile(1, ProfileEvent::ActionStart, multiplayer);
        co_await ChangeState(StateNames::WaitForOpponent);
        break;
    }
    default:
        // Layoffs and undercuts are not turn actions.
        co_await Engine::WaitFrame();
        break;
    }
}

} // namespace CorvaneLab

#include "flow/HandDisclosureState.h"

#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitSeconds.h"
#include "flow/GameController.h"
#include "flow/IFlowTableDisclosure.h"
#include "flow/IFlowTableRound.h"
#include "flow/IFlowAdvertising.h"
#include "flow/IFlowAnalytics.h"
#include "flow/IFlowOnline.h"
#include "flow/IFlowPopups.h"
#include "flow/IFlowProfiles.h"
#include "flow/IFlowSound.h"
#include "flow/IFlowTips.h"
#include "flow/IFlowTutorial.h"

namespace CorvaneLab {

Engine::Routine HandDisclosureState::OnEntry() {
    GameController& controller = Controller();
    GameContext& context = Context();
    GameManager& manager = Manager();
    const bool multiplayer = context.MultiplayerGame;

    SaveGame();
    Popups().HideAllPopups();
    DisclosureTable().PrepareDisclosure();
    co_await Engine::WaitSeconds(controller.TableData.BeforeDisclosureDelaySeconds);

    if (Tips().ShouldShowTip("LowestDeadwoodWins")) DisclosureTable().ShowBottomTip(Tips().TipText("LowestDeadwoodWins"));

    GameSave& save = *context.GameSave();
    const bool anyDeadwood = !context.PlayerHand().Deadwood.empty() || !context.OpponentHand().Deadwood.empty();
    std::optional<ActionNames> ginShowcase;
    if (save.WentBigGin) ginShowcase = ActionNames::BigGin;
    else if (save.WentGin) ginShowcase = ActionNames::Gin;
    co_await DisclosureTable().DiscloseHands(anyDeadwood, ginShowcase);
    co_await Engine::WaitSeconds(controller.TableData.AfterDisclosureDelaySeconds);

    const LayoffResult layoff = manager.TryLayoff();
    if (layoff.Success) {
        Sound().PlaySound(Sfx::Layoff);
        // The first layoff each way is explained along the bottom, where the disclosure's tip goes.
        const char* layoffTip = save.AttackerIndex == 0 ? "LayoffByOpponent" : "LayoffByPlayer";
        if (!multiplayer && !Tips().HasShownTutorialTip(layoffTip) && Tips().ShouldShowTip(layoffTip)) {
            Tips().SetTutorialTipAsShown(layoffTip);
            DisclosureTable().ShowBottomTip(Tips().TipText(layoffTip));
        }
        co_await DisclosureTable().AnimateLayoff(layoff, save.AttackerIndex);
        co_await Engine::WaitSeconds(controller.TableData.AfterLayoffDelaySeconds);
    }

    const bool drawnAtStockMinimum = save.NoMoreCards && controller.GameSettings.DrawWhenMinCardsInStock;
    const int playerDeadwood = context.PlayerHand().GetDeadwoodValue();
    const int opponentDeadwood = context.OpponentHand().GetDeadwoodValue();
    if (!drawnAtStockMinimum && playerDeadwood != opponentDeadwood) {
        const bool bothHaveDeadwood = playerDeadwood > 0 && opponentDeadwood > 0;
        if (bothHaveDeadwood) Sound().PlaySound(Sfx::WhooshSmall);
        co_await DisclosureTable().AnimateDeadwoodDifference(bothHaveDeadwood);
        if (layoff.Undercut) Sound().PlaySound(Sfx::Undercut);
        co_await DisclosureTable().AnimateBonuses(save.Undercut, ginShowcase.has_value());
        RoundTable().UpdateScore();
    }

    // Scoring, the statistics it updates and the save commit together: a kill in between would count
    // the round twice on resume.
    controller.CommitStore([&] {
        manager.CompleteRound();
        Tutorial().OnRoundFinished();
        SaveGame(StateNames::RoundResult);
    });
    if (const RoundScore* score = manager.GetLastRoundScore()) {
        // The profiles of online play hear the round's result as it was scored.
        switch (score->GetRoundResultType(controller.GameSettings)) {
        case RoundResultTypes::PlayerWon: Profiles().NotifyProfile(1, ProfileEvent::RoundWin, multiplayer); break;
        case RoundResultTypes::PlayerLost: Profiles().NotifyProfile(1, ProfileEvent::RoundLose, multiplayer); break;
        case RoundResultTypes::Draw: Profiles().NotifyProfile(1, ProfileEvent::RoundDraw, multiplayer); break;
        }
    }
    DisclosureTable().EndDisclosure();

    if (drawnAtStockMinimum) {
        co_await DisclosureTable().ShowDrawTip();
        if (Advertising().CanShowOnFinishedRound()) Advertising().ShowInterstitial();
        Cleanup();
        co_await ChangeState(StateNames::LaunchGame);
        co_return;
    }

    GameSave* current = context.GameSave();
    if (multiplayer && (current == nullptr || current->IsGameFinished(controller.GameSettings))) {
        const RoundScore* last = manager.GetLastRoundScore();
        const bool win = last && last->GetRoundResultType(controller.GameSettings) == RoundResultTypes::PlayerWon;
        context.MultiplayerPointsDifference = Online().ProcessPoints(win);
        Analytics().OnMultiplayerGameFinished(win);
    }
    co_await ChangeState(StateNames::RoundResult);
}

Engine::Routine HandDisclosureState::OnExit() {
    DisclosureTable().HideDisclosure();
    co_await Engine::WaitFrame();
}

} // namespace CorvaneLab

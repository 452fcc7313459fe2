#pragma once
// The table of a scene without one: every step does nothing and waits for nothing, so the state
// machine runs on its own. Tests override the steps they watch.
#include <optional>
#include <string>

#include "flow/IFlowTable.h"

namespace CorvaneLab::FlowTest {

class QuietFlowTable : public IFlowTable {
public:
    void ResetTable() override {}
    void SetStockPileVisible(bool) override {}
    void ShowRoundInfo(bool) override {}
    void SpawnHowToPlayCards() override {}
    void LayOutResumedGame() override {}
    Engine::Routine AnimateRoundStart() override { co_return; }
    void UpdateScore() override {}
    void ClearTable() override {}

    void ShowPlayerDeadwood() override {}
    void ShowOpponentDeadwood() override {}
    void UpdateHintButton() override {}
    void UpdateStockCounter() override {}
    void UpdateFadeFocus() override {}
    void ShowActionButton(ActionNames) override {}
    void HideActionButton(ActionNames) override {}
    void HideActionButtons(bool) override {}
    void HighlightHint(const GameAction&) override {}
    void HideHintHighlights() override {}
    Engine::Routine ShowCall(int, ActionNames, double) override { co_return; }
    bool IsRemainingCardsShowing() const override { return false; }
    Engine::Routine ShowRemainingCards(bool) override { co_return; }

    Engine::Routine AnimatePlayerTake(bool) override { co_return; }
    std::optional<Card> PendingConfirmationCard() const override { return std::nullopt; }
    bool IsConfirmationPending(Card) const override { return false; }
    Engine::Routine MarkPendingConfirmation(Card) override { co_return; }
    void RemovePlayerCard(Card) override {}
    void ShowDeadwoodDecrease(int) override {}
    Engine::Routine AnimatePlayerDiscard(Card) override { co_return; }
    void OnPlayerTurnExit() override {}
    void ShowTimeoutMove(const GameAction&) override {}

    Engine::Routine AnimateOpponentTake(bool) override { co_return; }
    Engine::Routine AnimateOpponentDiscard(Card) override { co_return; }

    void PrepareDisclosure() override {}
    void ShowBottomTip(const std::string&) override {}
    Engine::Routine DiscloseHands(bool, std::optional<ActionNames>) override { co_return; }
    Engine::Routine AnimateLayoff(LayoffResult, int) override { co_return; }
    Engine::Routine AnimateDeadwoodDifference(bool) override { co_return; }
    Engine::Routine AnimateBonuses(bool, bool) override { co_return; }
    void EndDisclosure() override {}
    void HideDisclosure() override {}
    Engine::Routine ShowDrawTip() override { co_return; }
};

} // namespace CorvaneLab::FlowTest

#pragma once
#include "flow/IFlowTable.h"

namespace Engine {
class Localization;
}

namespace CorvaneLab {

// Forward declarations are enough because the header names these types only through a pointer and
// a reference.
class CardItem;
class UIController;

// The game states' table steps on the real table: piles, hands, buttons, calls, counters and the
// disclosure controls of the table.
class UITableFlow : public IFlowTable {
public:
    // The table and the texts must outlive this object.
    UITableFlow(UIController& table, const Engine::Localization& texts) : _table(table), _texts(texts) {}

    void ResetTable() override;
    void SetStockPileVisible(bool visible) override;
    void ShowRoundInfo(bool multiplayer) override;
    void SpawnHowToPlayCards() override;
    void LayOutResumedGame() override;
    Engine::Routine AnimateRoundStart() override;
    void UpdateScore() override;
    void ClearTable() override;

    void ShowPlayerDeadwood() override;
    void ShowOpponentDeadwood() override;
    void UpdateHintButton() override;
    void UpdateStockCounter() override;
    void UpdateFadeFocus() override;
    void ShowActionButton(ActionNames id) override;
    void HideActionButton(ActionNames id) override;
    void HideActionButtons(bool animate) override;
    void HighlightHint(const GameAction& hint) override;
    void HideHintHighlights() override;
    Engine::Routine ShowCall(int playerIndex, ActionNames call, double seconds) override;

    bool IsRemainingCardsShowing() const override;
    Engine::Routine ShowRemainingCards(bool show) override;

    Engine::Routine AnimatePlayerTake(bool fromDiscard) override;
    // Read when the player confirms a discard by button; an empty result means no card is waiting
    // and the trigger is dropped.
    std::optional<Card> PendingConfirmationCard() const override;
    bool IsConfirmationPending(Card card) const override;
    // First half of a two-step discard: the state marks the card here and ends the attempt, and a
    // later discard for which IsConfirmationPending answers true goes through.
    Engine::Routine MarkPendingConfirmation(Card card) override;
    // WaitForPlayerState calls this after the rules have accepted the discard and before
    // AnimatePlayerDiscard; keep that order.
    void RemovePlayerCard(Card card) override;
    void ShowDeadwoodDecrease(int value) override;
    Engine::Routine AnimatePlayerDiscard(Card card) override;
    void OnPlayerTurnExit() override;

    Engine::Routine AnimateOpponentTake(bool fromDiscard) override;
    Engine::Routine AnimateOpponentDiscard(Card card) override;

    void PrepareDisclosure() override;
    void ShowBottomTip(const std::string& text) override;
    void ShowTimeoutMove(const GameAction& move) override;
    Engine::Routine DiscloseHands(bool showDeadwoodLabel, std::optional<ActionNames> ginShowcase) override;
    Engine::Routine AnimateLayoff(LayoffResult result, int attackerIndex) override;
    Engine::Routine AnimateDeadwoodDifference(bool bothHaveDeadwood) override;
    Engine::Routine AnimateBonuses(bool undercut, bool ginShowcase) override;
    void EndDisclosure() override;
    void HideDisclosure() override;
    Engine::Routine ShowDrawTip() override;

private:
    CardItem* FindPlayerItem(Card card) const;

    UIController& _table;
    const Engine::Localization& _texts;
    // The player's discarded item between leaving the hand and reaching the pile.
    CardItem* _discarding = nullptr;
};

} // namespace CorvaneLab

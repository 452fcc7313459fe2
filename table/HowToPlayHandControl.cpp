/*
 * Supplies the player's hand layout with a fixed demonstration hand, built on first request and
 * then kept. Cards, melding and spacing come from the table when there is one, with fallbacks
 * otherwise.
 */
#include "table/HowToPlayHandControl.h"

#include "rules/CardListExtensions.h"
#include "rules/GameManager.h"
#include "rules/MeldCalculator.h"
#include "table/UIController.h"

namespace CorvaneLab {

// Const callers can trigger the build, hence the mutable _hand. Later calls return the same
// object, even if a table has appeared since.
CorvaneLab::Hand* HowToPlayHandControl::Hand() const {
    if (_hand) return _hand.get();
    _hand = std::make_unique<CorvaneLab::Hand>();
    const UIController* table = UIController::Instance();
    const std::vector<Card> cards =
        table ? table->Services().HowToPlayCards() : ITableServices::Defaults().HowToPlayCards();
    for (const Card& card : cards) _hand->Push(card, CardLocations::None);
    if (table && table->Manager()) {
        table->Manager()->ProcessHand(*_hand);
    } else {
        MeldCalculator calculator;
        std::vector<Card> deadwood;
        // Fills deadwood as well as returning the melds, so it must run before the sort and
        // SetMelds.
        std::vector<Meld> melds = calculator.FindOptimalMelds(_hand->GetCards(), deadwood, 3);
        CardListExtensions::SortForSet(deadwood);
        _hand->SetMelds(std::move(melds), std::move(deadwood));
    }
    return _hand.get();
}

float HowToPlayHandControl::DeadwoodCardSpacing() const {
    const UIController* table = UIController::Instance();
    return table ? table->Data.HowToPlayDeadwoodCardSpacing : -120;
}
float HowToPlayHandControl::MeldCardSpacing() const {
    const UIController* table = UIController::Instance();
    return table ? table->Data.HowToPlayMeldCardSpacing : -120;
}
float HowToPlayHandControl::GroupSpacing() const {
    const UIController* table = UIController::Instance();
    return table ? table->Data.HowToPlayGroupSpacing : -120;
}

void HowToPlayHandControl::SpawnCards() {
    if (_spawned) return;
    // Set before the base call, so even a nested call cannot deal the cards twice.
    _spawned = true;
    PlayerHandControl::SpawnCards();
}

} // namespace CorvaneLab

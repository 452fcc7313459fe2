#include "table/HowToPlayHandControl.h"

#include "rules/CardListExtensions.h"
#include "rules/GameManager.h"
#include "rules/MeldCalculator.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

CorvaneLab::Hand* HowToPlayHandControl::Hand() const {
    if (_hand) return _hand.get();
    _hand = std::make_unique<CorvaneLab::Hand>();
    const std::vector<Card> cards = _table.Game.Tutorial().HowToPlayCards();
    for (const Card& card : cards) _hand->Push(card, CardLocations::None);
    if (GameManager* manager = _table.Game.Manager()) {
        manager->ProcessHand(*_hand);
    } else {
        MeldCalculator calculator;
        std::vector<Card> deadwood;
        std::vector<Meld> melds = calculator.FindOptimalMelds(_hand->GetCards(), deadwood, 3);
        CardListExtensions::SortForSet(deadwood);
        _hand->SetMelds(std::move(melds), std::move(deadwood));
    }
    return _hand.get();
}

float HowToPlayHandControl::DeadwoodCardSpacing() const {
    return _table.Data.HowToPlayDeadwoodCardSpacing;
}
float HowToPlayHandControl::MeldCardSpacing() const {
    return _table.Data.HowToPlayMeldCardSpacing;
}
float HowToPlayHandControl::GroupSpacing() const {
    return _table.Data.HowToPlayGroupSpacing;
}

void HowToPlayHandControl::SpawnCards() {
    if (_spawned) return;
    // Set before the base call, so even a nested call cannot deal the cards twice.
    _spawned = true;
    PlayerHandControl::SpawnCards();
}

} // namespace CorvaneLab

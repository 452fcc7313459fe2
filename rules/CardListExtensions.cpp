/*
 * Changes card lists in place: pile access at the back, moving one card to the top, and two stable
 * sorts. The pointer overloads treat a null list as nothing to do and otherwise pass on to the
 * reference versions. Both orderings compare one half of the card and use the other to break ties,
 * so two cards rank the same only when they are equal.
 */
#include "rules/CardListExtensions.h"

#include <algorithm>
#include <stdexcept>

namespace CorvaneLab {

void CardListExtensions::Push(std::vector<Card>& cards, Card card) { cards.push_back(card); }

Card CardListExtensions::Pop(std::vector<Card>& cards) {
    if (cards.empty()) throw std::out_of_range("Pop: the card list is empty");
    // Copied first, because pop_back destroys the element.
    const Card card = cards.back();
    cards.pop_back();
    return card;
}

Card CardListExtensions::Peek(const std::vector<Card>& cards) {
    if (cards.empty()) throw std::out_of_range("Peek: the card list is empty");
    return cards.back();
}

bool CardListExtensions::MoveToLast(std::vector<Card>& cards, Card card) {
    // The test comes before the decrement, so a list of three visits 2, 1, 0 and the unsigned
    // index never wraps inside the loop.
    for (auto i = cards.size(); i-- > 0;) {
        if (cards[i] == card) {
            // The other cards keep their order: moving A in [A, B, C] gives [B, C, A].
            cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(i));
            cards.push_back(card);
            return true;
        }
    }
    return false;
}

bool CardListExtensions::MoveToLast(std::vector<Card>* cards, Card card) {
    return cards != nullptr && MoveToLast(*cards, card);
}

bool CardListExtensions::RunOrderLess(const Card& a, const Card& b) {
    if (a.CardSuit != b.CardSuit) return static_cast<int>(a.CardSuit) < static_cast<int>(b.CardSuit);
    return static_cast<int>(a.CardType) < static_cast<int>(b.CardType);
}

bool CardListExtensions::SetOrderLess(const Card& a, const Card& b) {
    if (a.CardType != b.CardType) return static_cast<int>(a.CardType) < static_cast<int>(b.CardType);
    return static_cast<int>(a.CardSuit) < static_cast<int>(b.CardSuit);
}

// Stable so that repeated cards (never in a real deck) keep their order.
void CardListExtensions::SortForRun(std::vector<Card>& cards) {
    std::stable_sort(cards.begin(), cards.end(), RunOrderLess);
}
void CardListExtensions::SortForRun(std::vector<Card>* cards) {
    if (cards != nullptr) SortForRun(*cards);
}
void CardListExtensions::SortForSet(std::vector<Card>& cards) {
    std::stable_sort(cards.begin(), cards.end(), SetOrderLess);
}
void CardListExtensions::SortForSet(std::vector<Card>* cards) {
    if (cards != nullptr) SortForSet(*cards);
}

} // namespace CorvaneLab

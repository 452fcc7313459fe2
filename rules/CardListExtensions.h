#pragma once
#include <vector>

#include "rules/Card.h"

namespace CorvaneLab {

// Pile and list operations on card lists. A list used as a pile has its top at the end.
class CardListExtensions {
public:
    static void Push(std::vector<Card>& cards, Card card);
    // Removes and returns the top card; throws std::out_of_range on an empty list.
    static Card Pop(std::vector<Card>& cards);
    // The top card; throws std::out_of_range on an empty list.
    static Card Peek(const std::vector<Card>& cards);
    // Searches from the end; moves the found card to the end. False when absent (or no list).
    static bool MoveToLast(std::vector<Card>& cards, Card card);
    static bool MoveToLast(std::vector<Card>* cards, Card card);
    // By suit number (Diamonds, Clubs, Hearts, Spades), then rank.
    static void SortForRun(std::vector<Card>& cards);
    static void SortForRun(std::vector<Card>* cards);
    // By rank, then suit number.
    static void SortForSet(std::vector<Card>& cards);
    static void SortForSet(std::vector<Card>* cards);

    // Orderings used by the sorts, for callers that sort other containers the same way.
    static bool RunOrderLess(const Card& a, const Card& b);
    static bool SetOrderLess(const Card& a, const Card& b);
};

} // namespace CorvaneLab

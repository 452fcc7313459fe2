#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rules/Card.h"
#include "rules/DeadwoodValueInfo.h"
#include "rules/Meld.h"

namespace CorvaneLab {

// Splits cards into the melds that leave the least deadwood. Stateless; one instance is shared.
//
// The search is a bitmask search over precomputed candidate melds. It gives exactly the split,
// meld order and card order of the exhaustive chain search (every ordering of every family of
// disjoint candidates, keeping the chain of highest value, then the one whose last meld is longer,
// then the first found). Cards must be distinct and defined; a rank outside 1..13 throws
// "Card {0} not defined", any other undefined or repeated card throws std::logic_error.
class MeldCalculator {
public:
    // One link of a candidate chain of melds, read from the last link back through Parent.
    class MeldNode {
    public:
        CorvaneLab::Meld Meld;
        std::shared_ptr<const MeldNode> Parent;
        std::int32_t Value = 0;

        MeldNode(CorvaneLab::Meld meld, std::shared_ptr<const MeldNode> parent);
    };

    // The best split; `deadwood` receives the cards in no meld, in the order of `cards`.
    // Melds are listed from the last chosen back to the first chosen.
    std::vector<Meld> FindOptimalMelds(const std::vector<Card>& cards, std::vector<Card>& deadwood,
                                       int minMeldSize = 3) const;
    std::vector<Meld> FindOptimalMelds(const std::vector<CardInfo>& cardInfos,
                                       std::vector<Card>& deadwood) const;

    // Every run, then every set, that can be formed from `input`, in the fixed candidate order.
    std::vector<Meld> GetAllPossibleMelds(const std::vector<Card>& input, int minMeldSize) const;

    // Adds the card to the meld when it extends it (a set of its rank, a run at either end).
    static bool TryFitIntoMeld(Meld& meld, Card card);

    // The least deadwood value of the cards (minimum meld size 3), without listing the melds.
    int GetDeadwoodValue(const std::vector<Card>& cards) const;

    // For each card in order except `skipCard`: the deadwood value (minimum meld size 3) left by the
    // other cards. Returns the least value and its card, the earlier card on ties. With no card to
    // try, the value is INT32_MAX and the card the default card.
    DeadwoodValueInfo MinimumDeadwoodAfterDiscard(const std::vector<Card>& cards,
                                                  std::optional<Card> skipCard = std::nullopt) const;

    // Bit of a defined card in a 52-bit card mask: suit-major, rank-minor.
    static int CardBit(Card card);
    static Card CardFromBit(int bit);

private:
    static bool IsRun(std::vector<Card>& cards);
};

} // namespace CorvaneLab

/*
 * Lists the candidate melds, extends chains of them recursively, and reads the best chain back
 * through its parent links as the chosen melds; cards outside them are the deadwood. The candidate
 * order, runs before sets, settles ties that value and meld size leave open, so a change of order
 * can change the answer. The discard query repeats this search once per card that may go.
 */
#pragma once
// The meld search done the slow, literal way: list the candidates, then try every chain of disjoint
// melds depth first. The fast calculator must agree with it on every hand.
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "rules/Card.h"
#include "rules/CardListExtensions.h"
#include "rules/DeadwoodValueInfo.h"
#include "rules/MeldCalculator.h"
#include "rules/Run.h"
#include "rules/Set.h"

namespace CorvaneLab::Oracle {

using Node = MeldCalculator::MeldNode;
using NodePtr = std::shared_ptr<const Node>;

inline std::vector<Meld> GetAllPossibleMelds(const std::vector<Card>& input, int minMeldSize) {
    std::vector<Meld> melds;
    std::vector<Card> sorted = input;
    CardListExtensions::SortForRun(sorted);
    // Holds the sequences that end at the previous card, longest first: after 4♠5♠6♠ these are
    // 4-5-6, 5-6 and 6. This needs a sort that puts a suit's cards together in rising rank.
    std::vector<std::vector<Card>> open;
    std::vector<std::vector<Card>> runs;
    for (const Card& c : sorted) {
        // Going backwards meets the shortest sequence first, so runs with the same end card are
        // listed shortest first, and an erase does not move entries still to be visited.
        for (int i = static_cast<int>(open.size()) - 1; i >= 0; --i) {
            const Card last = open[i].back();
            if (last.CardSuit == c.CardSuit && static_cast<int>(last.CardType) == static_cast<int>(c.CardType) - 1) {
                open[i].push_back(c);
                if (static_cast<int>(open[i].size()) >= minMeldSize) runs.push_back(open[i]);
            } else {
                open.erase(open.begin() + i);
            }
        }
        open.push_back({c});
    }
    for (auto& run : runs) melds.push_back(Run(run));

    // The map iterates by rank, so the order of first appearance has to be kept separately.
    std::vector<CardType> rankOrder;
    std::map<CardType, std::vector<Card>> groups;
    for (const Card& c : input) {
        if (!groups.count(c.CardType)) rankOrder.push_back(c.CardType);
        groups[c.CardType].push_back(c);
    }
    for (CardType rank : rankOrder) {
        const auto& group = groups[rank];
        if (static_cast<int>(group.size()) < minMeldSize) continue;
        melds.push_back(Set(group));
        if (group.size() == 4) {
            for (std::size_t skip = 0; skip < 4; ++skip) {
                std::vector<Card> subset;
                for (std::size_t k = 0; k < 4; ++k)
                    if (k != skip) subset.push_back(group[k]);
                melds.push_back(Set(subset));
            }
        }
    }
    return melds;
}

// The lists hold pointers into the candidate list, which outlives the search.
inline std::vector<const Meld*> CleanMeldGroup(const std::vector<const Meld*>& melds,
                                               const std::vector<Card>& meldAvoid) {
    // Cards as (suit, rank) bits, just to keep the oracle quick in sanitised builds.
    auto bit = [](const Card& c) { return 1ull << ((static_cast<int>(c.CardSuit) - 1) * 13 + static_cast<int>(c.CardType) - 1); };
    // One bit per card, from 0 to 51: 5♥ is suit 3, rank 5, so bit 2 * 13 + 4 = 30. Suits must be
    // 1 to 4 and ranks 1 to 13.
    std::uint64_t avoid = 0;
    for (const Card& c : meldAvoid) avoid |= bit(c);
    std::vector<const Meld*> result;
    for (const Meld* m : melds) {
        bool shares = false;
        for (const Card& c : m->Cards)
            if (avoid & bit(c)) shares = true;
        if (!shares) result.push_back(m);
    }
    return result;
}

inline NodePtr GetBestNode(const std::vector<const Meld*>& melds, NodePtr rootNode) {
    // With nothing left to add, the chain so far is the answer; at the top level that is null for
    // a hand without melds.
    NodePtr best = rootNode;
    for (const Meld* m : melds) {
        auto node = std::make_shared<const Node>(*m, rootNode);
        // A meld shares cards with itself, so the filter removes it too; the list shrinks at each
        // level and the recursion ends.
        NodePtr candidate = GetBestNode(CleanMeldGroup(melds, m->Cards), node);
        if (!best) {
            best = candidate;
        } else if (candidate->Value > best->Value ||
                   (candidate->Value == best->Value && candidate->Meld.Cards.size() > best->Meld.Cards.size())) {
            // When value and size of the last meld are both equal, this is not reached and the
            // earlier chain stays.
            best = candidate;
        }
    }
    return best;
}

inline std::vector<Meld> FindOptimalMelds(const std::vector<Card>& cards, std::vector<Card>& deadwood,
                                          int minMeldSize = 3) {
    deadwood = cards;
    const auto candidates = GetAllPossibleMelds(cards, minMeldSize);
    std::vector<const Meld*> list;
    for (const Meld& m : candidates) list.push_back(&m);
    const NodePtr best = GetBestNode(list, nullptr);
    std::vector<Meld> result;
    for (const Node* n = best.get(); n; n = n->Parent.get()) result.push_back(n->Meld);
    // Runs backwards so that an erase keeps the indexes still to come valid; the remaining cards
    // stay in input order.
    for (int i = static_cast<int>(deadwood.size()) - 1; i >= 0; --i) {
        bool melded = false;
        for (const Meld& m : result)
            if (std::find(m.Cards.begin(), m.Cards.end(), deadwood[i]) != m.Cards.end()) melded = true;
        if (melded) deadwood.erase(deadwood.begin() + i);
    }
    return result;
}

inline int CardsValue(const std::vector<Card>& cards) {
    int sum = 0;
    for (const Card& c : cards) sum += c.GetValue();
    return sum;
}

// One full search per card, as the least-deadwood query is defined.
inline DeadwoodValueInfo MinimumDeadwoodAfterDiscard(const std::vector<Card>& cards, std::optional<Card> skipCard) {
    // Returned as it is when no card may go: for an empty hand, or when skipCard matches all that
    // is held.
    DeadwoodValueInfo result{std::numeric_limits<std::int32_t>::max(), Card()};
    bool found = false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (skipCard && cards[i] == *skipCard) continue;
        std::vector<Card> rest = cards;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        std::vector<Card> deadwood;
        FindOptimalMelds(rest, deadwood, 3);
        const int value = CardsValue(deadwood);
        // Strictly less, so the earlier of two equal discards stays.
        if (!found || value < result.Value) {
            result = DeadwoodValueInfo{value, cards[i]};
            found = true;
        }
    }
    return result;
}

} // namespace CorvaneLab::Oracle

/*
 * Infers what one side can about the other side's hand and turns it into card chances and sampled
 * hands. See first brings that side's stored record up to date, then builds a view from the
 * visible cards and weighs the unseen ones against the record. Sample takes a view from See and
 * fills its guesses, drawing cards by those chances and testing them against the other side's last
 * turn. The records persist between calls, so a throw reported through Threw is settled by the
 * next See on a later turn of the same round.
 */
#include "ai/OpponentGuess.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "engine/platform/Random.h"
#include "rules/MeldCalculator.h"

namespace CorvaneLab {

namespace {

using Mask = OpponentGuess::Mask;

// A card without a bit from 0 to 51 gives an empty mask, so OR-ing it in changes nothing.
Mask Bit(Card card) {
    const int bit = MeldCalculator::CardBit(card);
    return bit >= 0 && bit < 52 ? Mask{1} << bit : 0;
}

// How one card bears on another for melding: 0 none, 1 same rank, 2 next rank of the suit, 3 two apart.
int Relation(int a, int b) {
    if (a == b) return 0;
    if (HandMasks::Rank(a) == HandMasks::Rank(b)) return 1;
    if (HandMasks::Suit(a) != HandMasks::Suit(b)) return 0;
    // Ranks do not wrap: 13 and 1 are 12 apart and count as unrelated.
    const int gap = std::abs(HandMasks::Rank(a) - HandMasks::Rank(b));
    return gap == 1 ? 2 : gap == 2 ? 3 : 0;
}

// Log-weights by relation (same rank, next rank, two apart) to a card the other side threw, left or took.
constexpr std::array<double, 4> kThrewWeights = {0.0, -1.0, -1.0, -0.4};
// Logs add up, so each event multiplies a card's weight: two thrown cards of its rank give
// exp(-2), about 0.14 of the neutral weight.
constexpr std::array<double, 4> kLeftWeights = {0.0, -0.7, -0.7, -0.3};
constexpr std::array<double, 4> kTookWeights = {0.0, 1.0, 1.0, 0.4};
constexpr double kMostLikely = 0.97;
// A guess its last turn argues against is kept with this chance for each thing it would have done
// otherwise, and drawn again up to kRedraws times.
constexpr double kMissChance = 0.1;
constexpr int kRedraws = 8;
// Keeping values of the modelled rule-list player (per deadwood point, per pair or neighbour, an
// inside card, a melded card).
constexpr double kPointValue = -1.3, kPairValue = 5.0, kNeighbourValue = 4.0, kInsideValue = 3.0, kMeldValue = 60.0;

} // namespace

// Scores each card outside `fixed` and returns the lowest, or -1 when there is none. A lone
// 10-point card scores -13 and goes before a lone 5-point card at -6.5; one loose pair partner
// lifts it to -8.
int OpponentGuess::LikelyThrow(Mask hand, Mask fixed) {
    const HandMasks::Split split = HandMasks::BestSplit(hand);
    const Mask loose = hand & ~split.Melded;
    int best = -1;
    double bestValue = 1e18;
    for (Mask rest = hand & ~fixed; rest != 0; rest &= rest - 1) {
        const int c = std::countr_zero(rest);
        double value = kPointValue * HandMasks::Points(c);
        if ((split.Melded >> c) & 1) {
            value += kMeldValue;
        } else {
            const int rank = HandMasks::Rank(c), suit = HandMasks::Suit(c);
            // The rank check stops a step below 1 or above 13 from reading a bit of the
            // neighbouring suit.
            const auto has = [&](Mask m, int s, int r) { return r >= 1 && r <= 13 && ((m >> (s * 13 + r - 1)) & 1); };
            for (int s = 0; s < 4; ++s)
                if (s != suit && has(loose, s, rank)) value += kPairValue;
            if (has(loose, suit, rank - 1)) value += kNeighbourValue;
            if (has(loose, suit, rank + 1)) value += kNeighbourValue;
            // Counts once even with gaps on both sides, and looks at the whole hand, while pairs
            // and neighbours count loose cards only.
            if ((has(hand, suit, rank - 2) && !has(hand, suit, rank - 1)) ||
                (has(hand, suit, rank + 2) && !has(hand, suit, rank + 1)))
                value += kInsideValue;
        }
        // Equal values throw the higher rank. The first card always beats 1e18, so Rank is not
        // called with -1.
        if (value < bestValue || (value == bestValue && HandMasks::Rank(c) > HandMasks::Rank(best))) {
            bestValue = value;
            best = c;
        }
    }
    return best;
}

bool OpponentGuess::WouldMeld(Mask hand, int card) {
    return (HandMasks::BestSplit(hand | Mask{1} << card).Melded >> card) & 1;
}

void OpponentGuess::Learn(const GameSave& position, int side) {
    Learnt& t = _sides[static_cast<std::size_t>(side)];
    const int played = static_cast<int>(position.RoundScores.size());
    // A new round, or a turn number that went back, makes the record stale. The fresh record has
    // Turn -1, so turn 0 still gets past the check below.
    if (position.RoundNumber != t.Round || played != t.Played || position.TurnNumber < t.Turn) {
        t = Learnt{};
        t.Round = position.RoundNumber;
        t.Played = played;
    }
    if (position.TurnNumber == t.Turn) return;
    t.Turn = position.TurnNumber;
    const Hand& theirs = position.Hands[static_cast<std::size_t>(1 - side)];
    const std::vector<Card>& pile = position.DiscardPile;
    const int top = pile.empty() ? -1 : MeldCalculator::CardBit(pile.back());
    t.LastThrow = t.LastLeft = -1;
    // A pending offer has two outcomes: the card now lies among the other side's picks from the
    // pile, or it was passed. It is cleared here so that it is settled only once.
    if (t.LastOffered >= 0) {
        const bool took = std::any_of(theirs.CardInfos.begin(), theirs.CardInfos.end(), [&](const CardInfo& info) {
            return info.Source == CardLocations::Discard && MeldCalculator::CardBit(info.Card) == t.LastOffered;
        });
        (took ? t.Took : t.Passed) |= Mask{1} << t.LastOffered;
        if (!took) t.LastLeft = t.LastOffered;
        t.LastOffered = -1;
        if (top >= 0) t.Threw |= Mask{1} << (t.LastThrow = top);
    } else if (top >= 0 && position.TurnNumber > 0 && !position.FirstCardTaken && position.PassedTimes > 0) {
        // The first upcard, left by the other side before this side was offered it.
        t.Passed |= Mask{1} << (t.LastLeft = top);
    } else if (top >= 0 && position.TurnNumber > 0) {
        t.Threw |= Mask{1} << (t.LastThrow = top);
    }
}

// Turns the summed log-weights into Holds, scaled to add up to Hidden unless the cap bites, and
// into Draws, scaled to add up to 1. With 40 equally weighted unseen cards and 10 hidden, each
// gets Holds 0.25 and Draws 0.75 / 30 = 0.025.
void OpponentGuess::Weigh(View& view, const Learnt& t) const {
    std::array<double, 52> weight{};
    double total = 0.0;
    for (Mask rest = view.Unseen; rest != 0; rest &= rest - 1) {
        const int c = std::countr_zero(rest);
        double log = 0.0;
        const auto apply = [&](Mask events, const std::array<double, 4>& weights) {
            for (Mask e = events; e != 0; e &= e - 1) log += weights[static_cast<std::size_t>(Relation(c, std::countr_zero(e)))];
        };
        apply(t.Threw, kThrewWeights);
        apply(t.Passed, kLeftWeights);
        // Took also keeps picks thrown again since; the union counts a card found in both masks
        // once.
        apply(t.Took | view.TheirKnown, kTookWeights);
        weight[static_cast<std::size_t>(c)] = std::exp(log);
        total += weight[static_cast<std::size_t>(c)];
    }
    double stock = 0.0;
    for (Mask rest = view.Unseen; rest != 0; rest &= rest - 1) {
        const auto c = static_cast<std::size_t>(std::countr_zero(rest));
        view.Holds[c] = total > 0.0 ? std::min(kMostLikely, view.Hidden * weight[c] / total) : 0.0;
        view.Draws[c] = 1.0 - view.Holds[c];
        stock += view.Draws[c];
    }
    for (Mask rest = view.Unseen; rest != 0; rest &= rest - 1) {
        const auto c = static_cast<std::size_t>(std::countr_zero(rest));
        view.Draws[c] = stock > 0.0 ? view.Draws[c] / stock : 0.0;
    }
    for (Mask rest = view.TheirKnown; rest != 0; rest &= rest - 1) view.Holds[static_cast<std::size_t>(std::countr_zero(rest))] = 1.0;
}

void OpponentGuess::Sample(View& view, int side, int samples) const {
    const Learnt& t = _sides[static_cast<std::size_t>(side)];
    Engine::Random& random = Engine::Random::Shared();
    view.Worlds.assign(static_cast<std::size_t>(samples), World{});
    std::array<int, 52> pool{};
    std::array<double, 52> weights{};
    // The other side has played about half the turns, each a draw it kept or threw.
    const int steps = (view.Turn + 1) / 2;
    for (World& world : view.Worlds) {
        // Attempts 0 to 7 can be rejected. The next one skips both tests and is accepted, so the
        // loop ends after at most nine hands.
        for (int attempt = 0;; ++attempt) {
            int n = 0;
            for (Mask rest = view.Unseen; rest != 0; rest &= rest - 1, ++n) {
                pool[static_cast<std::size_t>(n)] = std::countr_zero(rest);
                weights[static_cast<std::size_t>(n)] = view.Holds[static_cast<std::size_t>(pool[static_cast<std::size_t>(n)])];
            }
            Mask theirs = view.TheirKnown;
            // Draws hidden cards without replacement, in proportion to Holds. With weights 0.2,
            // 0.3 and 0.5, a mark of 0.4 drops to 0.2, then to -0.1, and picks the second card.
            for (int k = 0; k < view.Hidden && n > 0; ++k) {
                double sum = 0.0;
                for (int i = 0; i < n; ++i) sum += weights[static_cast<std::size_t>(i)];
                double mark = random.Value() * sum;
                int i = 0;
                // Stopping at n - 1 makes the last card the pick when rounding leaves the mark at
                // zero or above.
                for (; i < n - 1; ++i) {
                    mark -= weights[static_cast<std::size_t>(i)];
                    if (mark < 0) break;
                }
                theirs |= Mask{1} << pool[static_cast<std::size_t>(i)];
                // The last entry fills the hole, so the first n entries stay exactly the cards not
                // yet drawn.
                pool[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(n - 1)];
                weights[static_cast<std::size_t>(i)] = weights[static_cast<std::size_t>(n - 1)];
                --n;
            }
            // A hand played for some turns holds cards that fit together: improve the guess the same
            // way, with draws from the rest of the unseen cards.
            for (int step = 0; step < steps && n > 0; ++step) {
                const int j = random.Range(0, n);
                const int drawn = pool[static_cast<std::size_t>(j)];
                const int thrown = LikelyThrow(theirs | Mask{1} << drawn, view.TheirKnown);
                if (thrown == drawn || thrown < 0) continue;
                theirs = (theirs | Mask{1} << drawn) & ~(Mask{1} << thrown);
                // The thrown card takes the drawn card's slot, which keeps the hand size and n
                // unchanged. The weights go stale here but are not read again for this attempt.
                pool[static_cast<std::size_t>(j)] = thrown;
            }
            // Its last turn: it did not call, threw what it threw, and left the card it left.
            double keep = 1.0;
            if (attempt < kRedraws && t.LastThrow >= 0) {
                const Mask before = theirs | Mask{1} << t.LastThrow;
                // A hand that could have called counts as two misses, so alone it is kept with
                // chance 0.01.
                if (HandMasks::BestDiscard(before).Deadwood <= view.KnockThreshold) keep *= kMissChance * kMissChance;
                if (LikelyThrow(before, view.TheirKnown) != t.LastThrow) keep *= kMissChance;
            }
            if (attempt < kRedraws && t.LastLeft >= 0 &&
                (WouldMeld(theirs, t.LastLeft) ||
                 HandMasks::BestDiscard(theirs | Mask{1} << t.LastLeft).Deadwood <= view.KnockThreshold))
                keep *= kMissChance;
            if (keep < 1.0 && random.Value() >= keep) continue;
            world.Theirs = theirs;
            // The pool still follows card order and earlier removals; without this shuffle the
            // guessed stock order would be skewed.
            for (int i = n - 1; i > 0; --i)
                std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(random.Range(0, i + 1))]);
            std::copy(pool.begin(), pool.begin() + n, world.Stock.begin());
            // Entries from StockCount on stay 0, which is also a valid card bit, so readers must
            // stop at the count.
            world.StockCount = n;
            break;
        }
    }
}

OpponentGuess::View OpponentGuess::See(const GameSave& position, int side, int knockThreshold) {
    // Has to come before Weigh, which reads the events recorded here.
    Learn(position, side);
    const Learnt& t = _sides[static_cast<std::size_t>(side)];
    View view;
    const Hand& theirs = position.Hands[static_cast<std::size_t>(1 - side)];
    for (const CardInfo& info : position.Hands[static_cast<std::size_t>(side)].CardInfos) view.Mine |= Bit(info.Card);
    Mask seen = view.Mine;
    for (const Card& card : position.DiscardPile) seen |= Bit(card);
    // Only picks from the pile are read as cards; the rest are merely counted, and so remain part
    // of Unseen.
    for (const CardInfo& info : theirs.CardInfos)
        if (info.Source == CardLocations::Discard) view.TheirKnown |= Bit(info.Card);
        else ++view.Hidden;
    seen |= view.TheirKnown;
    view.Unseen = HandMasks::kAllCards & ~seen;
    view.StockSize = static_cast<int>(position.StockPile.size());
    view.Turn = position.TurnNumber;
    view.KnockThreshold = knockThreshold;
    Weigh(view, t);
    return view;
}

} // namespace CorvaneLab

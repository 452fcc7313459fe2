/*
 * Finds the split of a hand into melds that leaves the least deadwood, with hands held as bit
 * masks. Collect lists the possible melds, Searcher tries combinations that share no card, and the
 * deadwood is the hand's points less the best melded points. BestDiscard repeats that search once
 * per card, while DeadwoodAfterLayoff splits the defender's hand first and then extends the
 * knocker's melds. Each call works on local data only.
 */
#include "ai/HandMasks.h"

#include <bit>

namespace CorvaneLab::HandMasks {

namespace {

constexpr Mask kRow = (Mask{1} << 13) - 1;
// The four aces; shifted left by 4 it selects the four fives.
constexpr Mask kColumn = Mask{1} | Mask{1} << 13 | Mask{1} << 26 | Mask{1} << 39;

struct Candidates {
    std::array<Mask, 64> Melds;
    std::array<int, 64> Values;
    int Count = 0;

    // Melds past the 64th are dropped. Eleven cards in one unbroken run give 9 + 8 + ... + 1 = 45,
    // but a complete suit would give 66. The arrays start uninitialised, so only entries below
    // Count may be read.
    void Add(Mask meld) {
        if (Count < 64) {
            Melds[static_cast<std::size_t>(Count)] = meld;
            Values[static_cast<std::size_t>(Count)] = Points(meld);
            ++Count;
        }
    }
};

void Collect(Mask hand, Candidates& out) {
    for (int suit = 0; suit < 4; ++suit) {
        const Mask row = (hand >> (13 * suit)) & kRow;
        // Every stretch of three or more consecutive ranks inside the suit's runs.
        for (int start = 0; start < 11; ++start) {
            if (((row >> start) & 7) != 7) continue;
            // Stops at the first gap: 4-5-6-7 yields 4-5-6, 4-5-6-7 and 5-6-7. The ace is low
            // only, as the last start is the jack.
            for (int end = start + 2; end < 13 && ((row >> end) & 1); ++end)
                out.Add((((Mask{1} << (end - start + 1)) - 1) << start) << (13 * suit));
        }
    }
    for (int rank = 0; rank < 13; ++rank) {
        const Mask column = hand & (kColumn << rank);
        const int count = std::popcount(column);
        if (count < 3) continue;
        // Four of a kind adds five candidates, the whole set and each set of three, so that one
        // card stays free for a run.
        out.Add(column);
        if (count == 4)
            for (Mask rest = column; rest != 0; rest &= rest - 1) out.Add(column & ~(rest & -rest));
    }
}

struct Searcher {
    const Candidates& C;
    int Best = 0;
    Mask BestMelded = 0;
    std::array<int, 4> Chosen{};
    std::array<int, 4> BestChosen{};
    int BestDepth = 0;

    // `open`: cards that may still be melded. The lowest open card either stays out of every meld or
    // goes into one of the candidates that hold it.
    void Visit(Mask open, Mask used, int value, int depth) {
        // Chosen is never cleared on the way back, so only its first BestDepth entries belong to
        // the best split.
        if (value > Best) {
            Best = value;
            BestMelded = used;
            BestDepth = depth;
            BestChosen = Chosen;
        }
        // Even melding every open card could not beat the best found, so this branch ends.
        if (open == 0 || value + Points(open) <= Best) return;
        const Mask low = open & -open;
        for (int i = 0; i < C.Count; ++i) {
            const Mask meld = C.Melds[static_cast<std::size_t>(i)];
            // A card left out earlier is no longer open, which rules out every meld holding it.
            // With 5-6-7 in one suit and two more fives, the run scores 18 and the set 15; the run
            // wins and 28 - 18 = 10 stays as deadwood.
            if ((meld & low) == 0 || (meld & used) != 0 || (meld & ~open) != 0) continue;
            if (depth < 4) Chosen[static_cast<std::size_t>(depth)] = i;
            Visit(open & ~meld, used | meld, value + C.Values[static_cast<std::size_t>(i)], depth + 1);
        }
        // Leaving the card out comes last, since the meld branches may raise Best and let the
        // bound cut this one short.
        Visit(open & ~low, used, value, depth);
    }
};

Mask Meldable(const Candidates& c) {
    Mask all = 0;
    for (int i = 0; i < c.Count; ++i) all |= c.Melds[static_cast<std::size_t>(i)];
    return all;
}

} // namespace

int Points(Mask cards) {
    int total = 0;
    // countr_zero returns an int, which picks the single-card overload instead of calling this one
    // again.
    for (; cards != 0; cards &= cards - 1) total += Points(std::countr_zero(cards));
    return total;
}

Split BestSplit(Mask hand) {
    Candidates candidates;
    Collect(hand, candidates);
    Searcher search{candidates};
    // Cards in no candidate are left out from the start, which saves branching on them.
    if (candidates.Count > 0) search.Visit(Meldable(candidates), 0, 0, 0);
    Split split;
    split.Deadwood = Points(hand) - search.Best;
    split.Melded = search.BestMelded;
    split.MeldCount = search.BestDepth < 4 ? search.BestDepth : 4;
    for (int i = 0; i < split.MeldCount; ++i)
        split.Melds[static_cast<std::size_t>(i)] =
            candidates.Melds[static_cast<std::size_t>(search.BestChosen[static_cast<std::size_t>(i)])];
    return split;
}

int Deadwood(Mask hand) {
    Candidates candidates;
    Collect(hand, candidates);
    if (candidates.Count == 0) return Points(hand);
    Searcher search{candidates};
    search.Visit(Meldable(candidates), 0, 0, 0);
    return Points(hand) - search.Best;
}

Discard BestDiscard(Mask hand) {
    // An empty hand returns this start value, with bit -1. Every card is tried, including one just
    // taken from the discard pile.
    Discard best{1 << 20, -1};
    for (Mask rest = hand; rest != 0; rest &= rest - 1) {
        const int bit = std::countr_zero(rest);
        const int deadwood = Deadwood(hand & ~(Mask{1} << bit));
        // Among equal deadwood the higher card goes, as a player would throw it.
        if (deadwood < best.Deadwood || (deadwood == best.Deadwood && Points(bit) >= Points(best.Bit))) {
            best.Deadwood = deadwood;
            best.Bit = bit;
        }
    }
    return best;
}

int DeadwoodAfterLayoff(Mask defender, const Split& knocker) {
    // The defender's own best melds are fixed first; only the cards left over can be laid off.
    Mask loose = defender & ~BestSplit(defender).Melded;
    std::array<Mask, 4> melds = knocker.Melds;
    // Repeats because one card can open the way for another: on 4-5-6, the 7 goes in the first
    // pass and the 8 in the second.
    for (bool moved = true; moved && loose != 0;) {
        moved = false;
        for (int i = 0; i < knocker.MeldCount; ++i) {
            Mask& meld = melds[static_cast<std::size_t>(i)];
            const int low = std::countr_zero(meld);
            const bool isSet = Rank(low) == Rank(63 - std::countl_zero(meld)) && std::popcount(meld) > 1 &&
                               Suit(low) != Suit(63 - std::countl_zero(meld));
            Mask fits = 0;
            if (isSet) {
                fits = loose & (kColumn << (Rank(low) - 1));
            } else {
                const int high = 63 - std::countl_zero(meld);
                // The rank checks keep a run inside its suit, because the bit below an ace is the
                // king of the suit before.
                if (Rank(low) > 1) fits |= loose & (Mask{1} << (low - 1));
                if (Rank(high) < 13) fits |= loose & (Mask{1} << (high + 1));
            }
            if (fits != 0) {
                meld |= fits;
                loose &= ~fits;
                moved = true;
            }
        }
    }
    return Points(loose);
}

} // namespace CorvaneLab::HandMasks

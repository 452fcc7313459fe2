#pragma once
#include <array>
#include <cstdint>

namespace CorvaneLab::HandMasks {

// Hands as 52-bit masks in the meld calculator's layout (suit-major, rank-minor: bit = suit * 13 +
// rank - 1), for the many small evaluations of a search where building card lists would dominate.
using Mask = std::uint64_t;

constexpr Mask kAllCards = (Mask{1} << 52) - 1;

constexpr int Rank(int bit) { return bit % 13 + 1; }
constexpr int Suit(int bit) { return bit / 13; }
constexpr int Points(int bit) { return Rank(bit) >= 10 ? 10 : Rank(bit); }

int Points(Mask cards);

// The split of a hand into melds (runs and sets of three or more) that leaves the least deadwood.
struct Split {
    int Deadwood = 0;
    Mask Melded = 0;
    int MeldCount = 0;
    std::array<Mask, 4> Melds{};  // up to three melds in ten cards; four fit eleven
};

int Deadwood(Mask hand);
Split BestSplit(Mask hand);

// Eleven cards: the least deadwood after one discard, and the card (bit) that leaves it.
struct Discard {
    int Deadwood = 0;
    int Bit = -1;
};
Discard BestDiscard(Mask hand);

// The deadwood the defender keeps after laying off what fits the knocker's melds (repeatedly, a
// run growing at either end, a set of three taking its fourth).
int DeadwoodAfterLayoff(Mask defender, const Split& knocker);

} // namespace CorvaneLab::HandMasks

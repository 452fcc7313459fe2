#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "ai/HandMasks.h"
#include "rules/GameSave.h"

namespace CorvaneLab {

// What one side knows of the round and its guesses at what it cannot see. It follows the other
// side's turns (the cards it took, left and threw), weighs each unseen card by how likely that side
// holds it, and samples whole guesses: the other hand, built up over the turns played as a player
// keeping what fits would build it and agreeing with its last turn, and the stock order. Made only
// from what the side sees: its own hand, the discard pile and the other side's picks from the pile.
class OpponentGuess {
public:
    using Mask = HandMasks::Mask;

    struct World {
        Mask Theirs = 0;                 // the other hand, its known picks included
        std::array<int, 52> Stock{};     // card bits from the top; the other side draws first
        int StockCount = 0;
    };

    struct View {
        Mask Mine = 0;
        Mask Unseen = 0;                 // the other side's hidden cards and the stock
        Mask TheirKnown = 0;             // cards the other side took from the pile and holds
        int Hidden = 0;                  // how many of its cards are unseen
        int StockSize = 0;
        int Turn = 0;
        int KnockThreshold = 10;
        int MyScore = 0, TheirScore = 0, WinningScore = 0;  // game points, filled in by the caller
        std::array<double, 52> Holds{};  // chance the other side holds the card (its picks 1)
        std::array<double, 52> Draws{};  // chance the card is the next one drawn from the stock
        std::vector<World> Worlds;
    };

    // Learns the other side's turn played since the last call for `side` (the same position twice
    // changes nothing) and describes the position as `side` sees it, without guesses.
    View See(const GameSave& position, int side, int knockThreshold);
    // Adds `samples` guesses to the view of `side`, drawn from the shared generator.
    void Sample(View& view, int side, int samples) const;
    // The card `side` threw, offered to the other side on its next turn.
    void Threw(int side, int cardBit) { _sides[static_cast<std::size_t>(side)].LastOffered = cardBit; }

    // The card a rule-list player keeping melds and partial melds would throw from eleven cards:
    // the least valued card outside `fixed`, judged from its points and its pairs and neighbours.
    static int LikelyThrow(Mask hand, Mask fixed = 0);
    // Whether the card joins a meld of the hand's best split with it.
    static bool WouldMeld(Mask hand, int card);

private:
    struct Learnt {
        int Round = -1;
        int Played = -1;
        int Turn = -1;
        int LastOffered = -1;  // this side's last throw
        int LastThrow = -1;    // the other side's throw on its last turn
        int LastLeft = -1;     // the card the other side left on its last turn
        Mask Threw = 0;
        Mask Passed = 0;
        Mask Took = 0;
    };

    void Learn(const GameSave& position, int side);
    void Weigh(View& view, const Learnt& learnt) const;

    std::array<Learnt, 2> _sides;
};

} // namespace CorvaneLab

#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "ai/AILevel.h"
#include "ai/OpponentGuess.h"
#include "rules/GameAction.h"

namespace CorvaneLab {

class AIDecisionMaker;
class GameComputer;
class GameContext;

// The decision of a level with a search budget. At each decision it samples guesses at the other
// hand and the stock that agree with everything this side has seen (OpponentGuess). A possible
// knock is played against waiting: over the guesses, the knock scored with layoffs and undercuts
// against a turn or more of play in which the other side takes what it can use and calls as soon as
// it can, and this side knocks or goes gin later. Discards and the choice between the upcard and
// the stock look one draw ahead: the deadwood expected after the next draw, the cards the other side
// likely holds counting as not drawable.
//
// It only reads what the side knows: its own hand, the discard pile, the cards the other side took
// from the pile, the sizes of hand and stock; never the hidden cards. Chance comes from the shared
// generator.
class SearchDecisionMaker {
public:
    // `rules` is the rule-list procedure of the real game (the fallback when no search move fits).
    SearchDecisionMaker(const GameContext& context, const GameComputer& computer, const AIDecisionMaker& rules);
    ~SearchDecisionMaker();

    // `level.Search` must be present. Big gin and gin are taken at once. None only when no action is legal.
    std::optional<GameAction> ChooseAction(const std::vector<GameAction>& actions, const AILevel& level,
                                           bool knockWhenPossible) const;

private:
    using Mask = OpponentGuess::Mask;
    using View = OpponentGuess::View;

    std::optional<GameAction> Discard(const std::vector<GameAction>& actions, View& view, int side,
                                      bool knockWhenPossible, const SearchBudget& budget) const;
    std::optional<GameAction> Take(const std::vector<GameAction>& actions, const View& view) const;

    // The least deadwood of the cards, remembered.
    int Deadwood(Mask hand) const;
    // Ten cards: the deadwood expected after the next draw and best discard, mixed with the deadwood now.
    double Keep(const View& view, Mask hand) const;
    // Eleven cards: the card (bit) to throw, never one of `keep`, and the judgement of what is left.
    std::pair<int, double> BestThrow(const View& view, Mask hand, Mask keep) const;
    // Round points for this side when it knocks (or goes gin) with ten cards against the other hand.
    double KnockScore(Mask mine, Mask theirs) const;
    // Round points for this side, with a bonus or a loss for a round that ends the game.
    double Utility(const View& view, double points) const;
    // The average round points of knocking now and of throwing `thrown` and playing on for up to
    // `depth` turns each.
    std::pair<double, double> KnockOrWait(const View& view, Mask kept, int thrown, int depth) const;

    const GameContext& _context;
    const GameComputer& _computer;
    const AIDecisionMaker& _rules;
    mutable OpponentGuess _guess;

    struct MemoEntry {
        Mask Hand = 0;
        int Deadwood = 0;
    };
    static constexpr int kMemoBits = 14;
    mutable std::vector<MemoEntry> _memo = std::vector<MemoEntry>(std::size_t{1} << kMemoBits);
};

} // namespace CorvaneLab

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ai/AILevel.h"
#include "rules/Card.h"
#include "rules/GameAction.h"
#include "rules/Meld.h"

namespace Engine {
class Random;
}

namespace CorvaneLab {

class GameComputer;
class GameContext;
class MeldCalculator;
class SearchDecisionMaker;

// The computer player's decision procedure for the side whose turn it is, driven by the rules of a
// level. Reads the game through the context and the legal-move checks and never changes it; chance
// comes from the platform's shared generator (per thread in tools). No window or frame loop needed.
class AIDecisionMaker {
public:
    AIDecisionMaker(const GameContext& context, const GameComputer& gameComputer, const MeldCalculator& meldCalculator);
    ~AIDecisionMaker();

    // Big gin, gin, a legal knock when `knockWhenPossible`, then the level's take or discard choice,
    // else a random legal action. A level with a search budget decides by search instead (see
    // SearchDecisionMaker), the knock included. `randomAction` (a development switch) skips straight to the random
    // pick. None only when no action is legal.
    std::optional<GameAction> ChooseAction(const AILevel& level, bool knockWhenPossible, bool randomAction = false) const;
    std::optional<GameAction> ChooseAction(const std::vector<GameAction>& actions, const AILevel& level,
                                           bool knockWhenPossible, bool randomAction = false) const;

    std::optional<GameAction> PickTakeAction(const std::vector<GameAction>& actions, const AILevel& level) const;
    std::optional<GameAction> PickDiscardAction(const std::vector<GameAction>& actions, const AILevel& level) const;
    // Keeping value of a card of the current (eleven-card) hand: the lowest is discarded.
    float CalculateDiscardedCardValue(Card card, const AILevel& level) const;

    // A chance in percent: 100 always succeeds, otherwise a uniform draw from [0, 100] below it.
    static bool PassesChance(float probability);

    // The rule for a meld of this type and size: an exact card count first, else the largest count
    // below it (the earliest among equals); rules above the size never apply.
    template <class Rule>
    static const Rule* ChooseRuleByMeldSize(const std::vector<Rule>& rules, MeldTypes type, int cardCount) {
        const Rule* chosen = nullptr;
        for (const Rule& rule : rules) {
            if (rule.MeldType != type) continue;
            if (rule.CardCount == cardCount) return &rule;
            if (rule.CardCount < cardCount && (chosen == nullptr || rule.CardCount > chosen->CardCount))
                chosen = &rule;
        }
        return chosen;
    }

    // Development diagnostics (the decision logs); ignored in release builds.
    void SetDiagnostics(bool debugAI, bool debugDiscardCalculations);

private:
    // What the valuation reads from the game and the level, gathered once per discard decision: the
    // game does not change between candidates, and the first-match look-ups then cost one index.
    struct DiscardView {
        // A partial meld of the deadwood (two or more cards) whose type and size carry a weight.
        struct Partial {
            std::uint64_t Mask;
            float Value;
            int Source;  // index into PartialMelds, when the contribution logs are on
        };
        // A 52-card hand has at most this many partial melds (runs of two or more, sets of two or more).
        static constexpr int MaxPartials = 4 * 78 + 13 * 5;

        std::uint64_t HandMask = 0;
        std::uint64_t DeadwoodMask = 0;
        std::uint64_t PlayerTakenMask = 0;                // the player's cards taken from the discard pile
        std::uint64_t MeldedMask = 0;                     // cards in a meld of the split
        std::uint64_t MeldValuedMask = 0;                 // ... whose first meld has a rule by size
        std::array<float, 52> MeldValue{};                // by card bit: that rule's value
        std::array<int, 14> OppositeTakenRanks{};         // by rank: the other side's cards taken from the pile
        std::array<std::optional<float>, 14> Base{};      // by rank
        std::array<std::optional<float>, 14> SameFace{};  // by rank, for that rank's count
        int PartialCount = 0;
        std::array<Partial, MaxPartials> Partials;        // in the order of the partial-meld list
        std::vector<CorvaneLab::Meld> PartialMelds;       // only listed for the contribution logs
    };
    DiscardView MakeDiscardView(const AILevel& level) const;
    void AddPartials(DiscardView& view, const AILevel& level) const;
    float CalculateDiscardedCardValue(Card card, const AILevel& level, const DiscardView& view) const;

    const GameContext& _context;
    const GameComputer& _gameComputer;
    const MeldCalculator& _meldCalculator;
    bool _debugAI = false;
    bool _debugDiscardCalculations = false;
    mutable std::unique_ptr<SearchDecisionMaker> _search;  // made when a searching level first decides
};

} // namespace CorvaneLab

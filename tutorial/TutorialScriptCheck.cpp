#include "tutorial/TutorialScriptCheck.h"

#include <algorithm>
#include <set>
#include <vector>

#include "rules/MeldCalculator.h"
#include "tutorial/TutorialSettings.h"

namespace CorvaneLab {
namespace {

bool Holds(const std::vector<Card>& cards, Card card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

void Remove(std::vector<Card>& cards, Card card) {
    const auto it = std::find(cards.begin(), cards.end(), card);
    if (it != cards.end()) cards.erase(it);
}

std::string WholeDeck(const PredefinedCardSet& set) {
    if (set.PlayerCards.size() != 10 || set.OpponentCards.size() != 10 || set.StockPile.size() != 31 ||
        !set.DiscardCard.IsDefined())
        return "the card set does not deal 10 + 10 cards, an upcard and 31 stock cards";
    std::set<int> bits;
    for (const auto* list : {&set.PlayerCards, &set.OpponentCards, &set.StockPile})
        for (const Card& card : *list) {
            if (!card.IsDefined()) return "the card set holds a card that is not defined";
            bits.insert(MeldCalculator::CardBit(card));
        }
    // Equal cards collapse into one entry, so 10 + 10 + 31 + 1 cards give 52 entries only if none
    // repeats; one repeated card would give 51.
    bits.insert(MeldCalculator::CardBit(set.DiscardCard));
    if (bits.size() != 52) return "the card set names a card twice";
    return {};
}

std::string NotHeld(const char* who, Card card) { return card.ToString() + " is not in the " + who + "'s hand"; }

// The round's stages in order, with the cards known to be where: the moves the script names are made
// (a take whose card is unknown leaves that hand unknown), and each scripted card is checked when its
// stage comes.
class RoundWalk {
public:
    RoundWalk(const PredefinedCardSet& set, int knockThreshold)
        : _set(set), _player(set.PlayerCards), _computer(set.OpponentCards), _top(set.DiscardCard),
          _knockThreshold(knockThreshold) {}

    std::string Stage(const TutorialStageRule& rule) {
        if (std::string problem = Steps(rule.Steps); !problem.empty()) return problem;
        for (const TutorialHookRule& hook : rule.On)
            if (std::string problem = Steps(hook.Steps); !problem.empty()) return problem;
        const std::optional<Card> target = rule.TargetCard();
        if (target && _playerKnown && !Holds(_player, *target)) return NotHeld("player", *target);
        for (const TutorialComputerMove& move : rule.ComputerMoves)
            if (std::string problem = Computer(move); !problem.empty()) return problem;
        for (const TutorialHookRule& hook : rule.On)
            if (std::string problem = Player(hook.On, target); !problem.empty()) return problem;
        return {};
    }

private:
    std::string Steps(const std::vector<TutorialStep>& steps) {
        for (const TutorialStep& step : steps) {
            if (std::string problem = Steps(step.Steps); !problem.empty()) return problem;
            if (step.What != TutorialStep::Kind::StackStock) continue;
            for (const TutorialStockCard& card : step.TopFirst) {
                // A card asked for only with others is needed only when the deal holds them.
                const bool wanted = std::all_of(card.IfPlayerHolds.begin(), card.IfPlayerHolds.end(),
                                                [this](Card held) { return Holds(_set.PlayerCards, held); });
                if (wanted && !Holds(_set.StockPile, card.StockCard)) return card.StockCard.ToString() + " is not in the stock";
            }
        }
        return {};
    }

    std::string Computer(const TutorialComputerMove& move) {
        if (!move.Discard) return {};
        if (!move.Turn) {
            if (_top) _computer.push_back(*_top);
            _top.reset();
        }
        if (!Holds(_computer, *move.Discard)) return NotHeld("computer", *move.Discard);
        Remove(_computer, *move.Discard);
        if (!move.Turn) _top = *move.Discard;
        return {};
    }

    std::string Player(TutorialHook hook, std::optional<Card> target) {
        switch (hook) {
        case TutorialHook::TookFromDiscard:
            if (!_top) return "the discard pile is empty when the player is to take from it";
            _player.push_back(*_top);
            _taken = _top;
            _top.reset();
            return {};
        case TutorialHook::TookFromStock: _playerKnown = false; return {};
        case TutorialHook::Discarded:
            if (!target) {
                _playerKnown = false;
                return {};
            }
            Remove(_player, *target);
            _top = *target;
            return {};
        case TutorialHook::Knocked: {
            if (!_playerKnown) return {};
            const DeadwoodValueInfo knock = MeldCalculator().MinimumDeadwoodAfterDiscard(_player, _taken);
            if (knock.Value > _knockThreshold)
                return "the player cannot knock" + (_taken ? " after taking " + _taken->ToString() : std::string());
            return {};
        }
        default: return {};
        }
    }

    const PredefinedCardSet& _set;
    std::vector<Card> _player, _computer;
    std::optional<Card> _top, _taken;
    bool _playerKnown = true;
    int _knockThreshold;
};

// Who moves first after the upcard is turned: the first stage of the round that waits for a turn.
std::optional<bool> PlayerMovesFirst(const TutorialScript& script, const TutorialRoundStages& stages) {
    for (TutorialStage stage : AllTutorialStages()) {
        if (ToValue(stage) < ToValue(stages.Start) || ToValue(stage) >= ToValue(stages.End)) continue;
        const TutorialStageRule* rule = script.RuleOf(stage);
        if (rule == nullptr) continue;
        for (const TutorialHookRule& hook : rule->On) {
            if (hook.On == TutorialHook::PlayerTurn) return true;
            if (hook.On == TutorialHook::OpponentTurn) return false;
        }
    }
    return std::nullopt;
}

} // namespace

std::string TutorialScriptCheck::Check(std::size_t roundIndex, const TutorialRound& round,
                                       const TutorialSettings& settings, int knockThreshold) {
    if (roundIndex >= TutorialRoundsStages().size()) return "there are only three tutorial rounds";
    if (!round.CardSet) return "the round has no card set";
    const PredefinedCardSet& set = *round.CardSet;
    if (std::string problem = WholeDeck(set); !problem.empty()) return problem;
    const TutorialRoundStages& stages = TutorialRoundsStages()[roundIndex];
    const std::optional<bool> playerFirst = PlayerMovesFirst(settings.Script, stages);
    if (!playerFirst) return "no stage of the round waits for a turn";
    // The side that deals moves second.
    if (round.IsPlayerDealer == *playerFirst)
        return *playerFirst ? "the computer must deal this round" : "the player must deal this round";
    RoundWalk walk(set, knockThreshold);
    for (TutorialStage stage : AllTutorialStages()) {
        if (ToValue(stage) < ToValue(stages.Start) || ToValue(stage) >= ToValue(stages.End)) continue;
        if (const TutorialStageRule* rule = settings.Script.RuleOf(stage))
            if (std::string problem = walk.Stage(*rule); !problem.empty())
                return std::string(TutorialStageName(stage)) + ": " + problem;
    }
    return {};
}

} // namespace CorvaneLab

#include "ai/SearchDecisionMaker.h"

#include <algorithm>
#include <bit>

#include "ai/AIDecisionMaker.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameSettings.h"
#include "rules/MeldCalculator.h"
#include "rules/RoundPoints.h"

namespace CorvaneLab {

namespace {

using Mask = HandMasks::Mask;

// How much of a hand's judgement is its deadwood now rather than after the next draw.
constexpr double kDeadwoodNowShare = 0.4;
// Points by which waiting may look worse and still be chosen: the look-ahead makes this side knock
// at its end, while in play it can go on waiting for gin or an undercut.
constexpr double kWaitBias = 2.0;
// What ending the game adds to a round's points when judging a knock.
constexpr double kGameEndValue = 50.0;
// Waiting is not worth it with so few cards left in the stock.
constexpr int kLastStockToWait = 4;
// One card of each suit at rank 1 (shifted to a rank, the four cards of that rank).
constexpr Mask kColumns = Mask{1} | Mask{1} << 13 | Mask{1} << 26 | Mask{1} << 39;

const GameAction* FindAction(const std::vector<GameAction>& actions, ActionNames id) {
    for (const auto& action : actions)
        if (action.Id == id) return &action;
    return nullptr;
}

const GameAction* FindDiscard(const std::vector<GameAction>& actions, int bit) {
    for (const auto& action : actions)
        if (action.Id == ActionNames::Discard && action.Parameter && MeldCalculator::CardBit(*action.Parameter) == bit)
            return &action;
    return nullptr;
}

} // namespace

SearchDecisionMaker::SearchDecisionMaker(const GameContext& context, const GameComputer& computer,
                                         const AIDecisionMaker& rules)
    : _context(context), _computer(computer), _rules(rules) {}

SearchDecisionMaker::~SearchDecisionMaker() = default;

std::optional<GameAction> SearchDecisionMaker::ChooseAction(const std::vector<GameAction>& actions,
                                                            const AILevel& level, bool knockWhenPossible) const {
    if (actions.empty()) return std::nullopt;
    if (const GameAction* bigGin = FindAction(actions, ActionNames::BigGin)) return *bigGin;
    if (const GameAction* gin = FindAction(actions, ActionNames::Gin)) return *gin;
    AILevel rules = level;
    rules.Search.reset();
    const GameSave* position = _context.GameSave();
    const int side = position != nullptr ? position->CurrentPlayerIndex : -1;
    if ((side != 0 && side != 1) || !level.Search) return _rules.ChooseAction(actions, rules, knockWhenPossible);
    View view = _guess.See(*position, side, _computer.GameSettings().KnockThreshold);
    const GameSettings& settings = _computer.GameSettings();
    view.WinningScore = position->WinningScore;
    view.MyScore = side == GameContext::PlayerIndex ? position->PlayerScore(settings) : position->OpponentScore(settings);
    view.TheirScore = side == GameContext::PlayerIndex ? position->OpponentScore(settings) : position->PlayerScore(settings);
    std::optional<GameAction> chosen = _computer.CanDiscard() ? Discard(actions, view, side, knockWhenPossible, *level.Search)
                                                              : Take(actions, view);
    if (!chosen) chosen = _rules.ChooseAction(actions, rules, knockWhenPossible);
    if (chosen && chosen->Id == ActionNames::Discard && chosen->Parameter)
        _guess.Threw(side, MeldCalculator::CardBit(*chosen->Parameter));
    return chosen;
}

int SearchDecisionMaker::Deadwood(Mask hand) const {
    // Direct-mapped: the same hands come up again and again within a decision and the next ones.
    const std::size_t slot = static_cast<std::size_t>((hand * 0x9E3779B97F4A7C15ull) >> (64 - kMemoBits));
    MemoEntry& entry = _memo[slot];
    if (entry.Hand != hand) {
        entry.Hand = hand;
        entry.Deadwood = HandMasks::Deadwood(hand);
    }
    return entry.Deadwood;
}

double SearchDecisionMaker::Keep(const View& view, Mask hand) const {
    const int now = Deadwood(hand);
    // A drawn card that shares no rank with the hand and has no suit neighbour within two ranks can
    // join no meld: the best the draw then does is to replace the hand's best card to lose.
    int bestLoss = 1 << 20;
    for (Mask rest = hand; rest != 0; rest &= rest - 1) bestLoss = std::min(bestLoss, Deadwood(hand & ~(rest & -rest)));
    Mask related = 0;
    for (Mask rest = hand; rest != 0; rest &= rest - 1) {
        const int c = std::countr_zero(rest);
        related |= kColumns << (HandMasks::Rank(c) - 1);
        const int suit = HandMasks::Suit(c), rank = HandMasks::Rank(c);
        for (int r = std::max(1, rank - 2); r <= std::min(13, rank + 2); ++r) related |= Mask{1} << (suit * 13 + r - 1);
    }
    double expected = 0.0;
    for (Mask rest = view.Unseen; rest != 0; rest &= rest - 1) {
        const int x = std::countr_zero(rest);
        const double chance = view.Draws[static_cast<std::size_t>(x)];
        if (chance <= 0.0) continue;
        int after;
        if ((related >> x) & 1) {
            after = now;
            const Mask with = hand | Mask{1} << x;
            for (Mask r = hand; r != 0; r &= r - 1) after = std::min(after, Deadwood(with & ~(r & -r)));
        } else {
            after = std::min(now, bestLoss + HandMasks::Points(x));
        }
        expected += chance * after;
    }
    return (1.0 - kDeadwoodNowShare) * expected + kDeadwoodNowShare * now;
}

std::pair<int, double> SearchDecisionMaker::BestThrow(const View& view, Mask hand, Mask keep) const {
    int best = -1;
    double bestScore = 1e18;
    for (Mask rest = hand & ~keep; rest != 0; rest &= rest - 1) {
        const int d = std::countr_zero(rest);
        const double score = Keep(view, hand & ~(Mask{1} << d));
        if (score < bestScore || (score == bestScore && HandMasks::Points(d) > HandMasks::Points(best))) {
            bestScore = score;
            best = d;
        }
    }
    return {best, bestScore};
}

double SearchDecisionMaker::KnockScore(Mask mine, Mask theirs) const {
    // No layoffs on a gin.
    const HandMasks::Split split = HandMasks::BestSplit(mine);
    const int defender =
        split.Deadwood == 0 ? HandMasks::Deadwood(theirs) : HandMasks::DeadwoodAfterLayoff(theirs, split);
    return RoundPoints::CallerNet(_computer.GameSettings(), split.Deadwood, defender);
}

double SearchDecisionMaker::Utility(const View& view, double points) const {
    // A round that ends the game is worth the game more than its points.
    if (view.WinningScore > 0) {
        if (points > 0 && view.MyScore + points >= view.WinningScore) return points + kGameEndValue;
        if (points < 0 && view.TheirScore - points >= view.WinningScore) return points - kGameEndValue;
    }
    return points;
}

std::pair<double, double> SearchDecisionMaker::KnockOrWait(const View& view, Mask kept, int thrown, int depth) const {
    double knock = 0.0, wait = 0.0;
    for (const OpponentGuess::World& world : view.Worlds) {
        knock += Utility(view, KnockScore(kept, world.Theirs));
        Mask theirs = world.Theirs, mine = kept;
        int next = 0, offered = thrown;
        double value = 0.0;
        for (int turn = 0;; ++turn) {
            if (next + 2 > world.StockCount) {
                value = KnockScore(mine, theirs);
                break;
            }
            // The other side takes the offered card when it melds or lets it knock, and calls as soon
            // as it can; its gin scores without layoffs.
            const bool takes = OpponentGuess::WouldMeld(theirs, offered) ||
                               HandMasks::BestDiscard(theirs | Mask{1} << offered).Deadwood <= view.KnockThreshold;
            theirs |= Mask{1} << (takes ? offered : world.Stock[static_cast<std::size_t>(next++)]);
            const HandMasks::Discard low = HandMasks::BestDiscard(theirs);
            if (low.Deadwood <= view.KnockThreshold) {
                value = -KnockScore(theirs & ~(Mask{1} << low.Bit), mine);
                break;
            }
            theirs &= ~(Mask{1} << OpponentGuess::LikelyThrow(theirs));
            // This side draws and keeps its least deadwood; it knocks at the end of the look-ahead.
            mine |= Mask{1} << world.Stock[static_cast<std::size_t>(next++)];
            const HandMasks::Discard mineLow = HandMasks::BestDiscard(mine);
            mine &= ~(Mask{1} << mineLow.Bit);
            offered = mineLow.Bit;
            if (mineLow.Deadwood == 0 || turn + 1 >= depth) {
                value = KnockScore(mine, theirs);
                break;
            }
        }
        wait += Utility(view, value);
    }
    const double n = view.Worlds.empty() ? 1.0 : static_cast<double>(view.Worlds.size());
    return {knock / n, wait / n};
}

std::optional<GameAction> SearchDecisionMaker::Discard(const std::vector<GameAction>& actions, View& view, int side,
                                                       bool knockWhenPossible, const SearchBudget& budget) const {
    // Only the cards offered for discarding may go (the card just taken from the pile may not).
    Mask throwable = 0;
    for (const GameAction& action : actions)
        if (action.Id == ActionNames::Discard && action.Parameter) throwable |= Mask{1} << MeldCalculator::CardBit(*action.Parameter);
    const Mask keep = view.Mine & ~throwable;
    const GameAction* knock = knockWhenPossible ? FindAction(actions, ActionNames::Knock) : nullptr;
    if (knock != nullptr) {
        HandMasks::Discard low{1 << 20, -1};
        for (Mask rest = throwable; rest != 0; rest &= rest - 1) {
            const int d = std::countr_zero(rest);
            const int deadwood = HandMasks::Deadwood(view.Mine & ~(Mask{1} << d));
            if (deadwood < low.Deadwood) low = {deadwood, d};
        }
        if (low.Bit < 0 || view.StockSize <= kLastStockToWait) return *knock;
        _guess.Sample(view, side, budget.Samples);
        const auto [now, later] = KnockOrWait(view, view.Mine & ~(Mask{1} << low.Bit), low.Bit, budget.RolloutDepth);
        if (later + kWaitBias <= now) return *knock;
    }
    const int bit = BestThrow(view, view.Mine, keep).first;
    if (const GameAction* action = bit >= 0 ? FindDiscard(actions, bit) : nullptr) return *action;
    return std::nullopt;
}

std::optional<GameAction> SearchDecisionMaker::Take(const std::vector<GameAction>& actions, const View& view) const {
    const GameAction* take = FindAction(actions, ActionNames::TakeDiscard);
    const GameAction* other = FindAction(actions, ActionNames::TakeStock);
    if (other == nullptr) other = FindAction(actions, ActionNames::Pass);
    const GameSave& position = *_context.GameSave();
    if (take == nullptr || position.DiscardPile.empty()) return other ? std::optional<GameAction>(*other) : std::nullopt;
    if (other == nullptr) return *take;
    const int up = MeldCalculator::CardBit(position.DiscardPile.back());
    const double taken = BestThrow(view, view.Mine | Mask{1} << up, Mask{1} << up).second;
    // Drawing instead: the same judgement after each possible stock card, with the two throws that
    // leave the least deadwood tried.
    double drawn = 0.0;
    for (Mask rest = view.Unseen; rest != 0; rest &= rest - 1) {
        const int x = std::countr_zero(rest);
        const double chance = view.Draws[static_cast<std::size_t>(x)];
        if (chance <= 0.0) continue;
        const Mask hand = view.Mine | Mask{1} << x;
        int first = -1, second = -1, lowest = 1 << 20, next = 1 << 20;
        for (Mask r = hand; r != 0; r &= r - 1) {
            const int d = std::countr_zero(r);
            const int deadwood = Deadwood(hand & ~(Mask{1} << d));
            if (deadwood < lowest) {
                second = first;
                next = lowest;
                first = d;
                lowest = deadwood;
            } else if (deadwood < next) {
                second = d;
                next = deadwood;
            }
        }
        double best = Keep(view, hand & ~(Mask{1} << first));
        if (second >= 0) best = std::min(best, Keep(view, hand & ~(Mask{1} << second)));
        drawn += chance * best;
    }
    return taken < drawn ? *take : *other;
}

} // namespace CorvaneLab

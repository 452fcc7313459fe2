#include "ai/AIDecisionMaker.h"

#include <string>

#include "ai/GameComputer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "preferences/CommonLogger.h"
#include "rules/GameContext.h"
#include "rules/GameSave.h"
#include "rules/Hand.h"
#include "rules/MeldCalculator.h"

namespace CorvaneLab {

namespace {

const GameAction* FindAction(const std::vector<GameAction>& actions, ActionNames id) {
    for (const auto& action : actions)
        if (action.Id == id) return &action;
    return nullptr;
}

// One bit per card, suit-major; 0 for ranks off the ends (so neighbour checks need no range test).
std::uint64_t CardMask(CardSuit suit, int rank) {
    const int s = static_cast<int>(suit);
    if (rank < 1 || rank > 13 || s < 1 || s > 4) return 0;
    return std::uint64_t{1} << ((s - 1) * 13 + (rank - 1));
}

std::uint64_t CardMask(Card card) { return CardMask(card.CardSuit, static_cast<int>(card.CardType)); }

std::uint64_t MeldMask(const Meld& meld) {
    std::uint64_t mask = 0;
    for (const Card& card : meld.Cards) mask |= CardMask(card);
    return mask;
}

std::string JoinCards(const std::vector<Card>& cards) {
    std::string text;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i > 0) text += ",";
        text += cards[i].ToString();
    }
    return text;
}

} // namespace

AIDecisionMaker::AIDecisionMaker(const GameContext& context, const GameComputer& gameComputer,
                                 const MeldCalculator& meldCalculator)
    : _context(context), _gameComputer(gameComputer), _meldCalculator(meldCalculator) {}

void AIDecisionMaker::SetDiagnostics(bool debugAI, bool debugDiscardCalculations) {
    _debugAI = Engine::Log::IsDevBuild() && debugAI;
    _debugDiscardCalculations = _debugAI && debugDiscardCalculations;
}

bool AIDecisionMaker::PassesChance(float probability) {
    if (probability == 100.0f) return true;
    return Engine::Random::Shared().Range(0.0f, 100.0f) < probability;
}

std::optional<GameAction> AIDecisionMaker::ChooseAction(const AILevel& level, bool knockWhenPossible,
                                                        bool randomAction) const {
    return ChooseAction(_gameComputer.GetAvailableActions(), level, knockWhenPossible, randomAction);
}

std::optional<GameAction> AIDecisionMaker::ChooseAction(const std::vector<GameAction>& actions, const AILevel& level,
                                                        bool knockWhenPossible, bool randomAction) const {
    if (actions.empty()) return std::nullopt;
    if (_debugAI) CommonLogger::Log("[AI] {0} actions available", actions.size());
    if (!(Engine::Log::IsDevBuild() && randomAction)) {
        if (const GameAction* bigGin = FindAction(actions, ActionNames::BigGin)) return *bigGin;
        if (const GameAction* gin = FindAction(actions, ActionNames::Gin)) return *gin;
        if (knockWhenPossible)
            if (const GameAction* knock = FindAction(actions, ActionNames::Knock)) return *knock;
        std::optional<GameAction> picked =
            _gameComputer.CanDiscard() ? PickDiscardAction(actions, level) : PickTakeAction(actions, level);
        if (picked) return picked;
    }
    const int index = Engine::Random::Shared().Range(0, static_cast<int>(actions.size()));
    return actions[static_cast<std::size_t>(index)];
}

std::optional<GameAction> AIDecisionMaker::PickTakeAction(const std::vector<GameAction>& actions,
                                                          const AILevel& level) const {
    if (actions.empty()) return std::nullopt;
    if (const GameAction* takeDiscard = FindAction(actions, ActionNames::TakeDiscard);
        takeDiscard != nullptr && !_context.DiscardPile().empty()) {
        const Card top = _context.DiscardPile().back();
        std::vector<Card> cards = _context.CurrentHand().GetCards();
        cards.push_back(top);
        const int turn = _context.GameSave()->TurnNumber;

        if (level.TakeCardBringsDeadwoodRules) {
            // Eleven meld searches: only run them once a rule covers this turn.
            std::optional<int> best;
            for (const auto& rule : *level.TakeCardBringsDeadwoodRules) {
                if (turn < rule.FromTurnInclusive || turn > rule.ToTurnInclusive) continue;
                if (!best) best = _gameComputer.GetMinimumDeadwoodValue(cards).Value;
                if (*best > rule.Deadwood) continue;
                if (!PassesChance(rule.Probability)) continue;
                if (_debugAI) {
                    CommonLogger::Log("[AI] {0} is chosen for 'TakeCardBringsDeadwoodRule' rule", top.ToString());
                    CommonLogger::Log(" (deadwood {0},", *best);
                    CommonLogger::Log(" turn {0} inside", turn);
                    CommonLogger::Log(" [{0}-{1}]", rule.FromTurnInclusive, rule.ToTurnInclusive);
                }
                return *takeDiscard;
            }
        }

        std::vector<Card> deadwood;
        const std::vector<Meld> melds = _meldCalculator.FindOptimalMelds(cards, deadwood, 3);
        for (const Meld& meld : melds) {
            if (!meld.Contains(top)) continue;
            const TakeCardCheckMeldRule* rule =
                ChooseRuleByMeldSize(level.TakeCardCheckMeldRules, meld.Type(), static_cast<int>(meld.Cards.size()));
            if (rule != nullptr) {
                if (PassesChance(rule->Probability)) {
                    if (_debugAI)
                        CommonLogger::Log("[AI] {0} is part of meld and chosen with probability {1}", top.ToString(),
                                          rule->Probability);
                    return *takeDiscard;
                }
                if (_debugAI)
                    CommonLogger::Log("[AI] {0} is part of meld and not chosen with probability {1}", top.ToString(),
                                      rule->Probability);
            }
            break; // only the first meld holding the upcard counts
        }
    }
    if (const GameAction* takeStock = FindAction(actions, ActionNames::TakeStock)) {
        if (_debugAI)
            CommonLogger::Log("[AI] No matching rules for taking the card from the discard pile. Taking a card from the stock");
        return *takeStock;
    }
    if (const GameAction* pass = FindAction(actions, ActionNames::Pass)) {
        if (_debugAI) CommonLogger::Log("[AI] No matching rules for taking the card from the discard pile. Passing");
        return *pass;
    }
    return std::nullopt;
}

AIDecisionMaker::DiscardView AIDecisionMaker::MakeDiscardView(const AILevel& level) const {
    DiscardView view;
    const Hand& hand = _context.CurrentHand();
    for (const auto& info : hand.CardInfos) view.HandMask |= CardMask(info.Card);
    for (const Card& card : hand.Deadwood) view.DeadwoodMask |= CardMask(card);
    for (const Meld& meld : hand.Melds) {
        const DiscardPartOfMeldValue* rule =
            ChooseRuleByMeldSize(level.DiscardPartOfMeldValues, meld.Type(), static_cast<int>(meld.Cards.size()));
        view.Melds.push_back({MeldMask(meld), &meld, rule ? std::optional<float>(rule->Value) : std::nullopt});
    }
    view.PartialMelds = _meldCalculator.GetAllPossibleMelds(hand.Deadwood, 2);
    for (const Meld& meld : view.PartialMelds) {
        std::optional<float> value;
        for (const auto& rule : level.DiscardPartOfMeldValues) {
            if (rule.MeldType != meld.Type() || rule.CardCount != static_cast<int>(meld.Cards.size())) continue;
            value = rule.Value;
            break;
        }
        view.Partials.push_back({MeldMask(meld), nullptr, value});
    }
    for (std::size_t i = 0; i < view.Partials.size(); ++i) view.Partials[i].Source = &view.PartialMelds[i];

    // Walking the lists backwards leaves the first matching entry in place.
    for (auto it = level.DiscardCardValues.rbegin(); it != level.DiscardCardValues.rend(); ++it) {
        const int rank = static_cast<int>(it->CardType);
        if (rank >= 1 && rank <= 13) view.Base[static_cast<std::size_t>(rank)] = it->Value;
    }
    for (const auto& info : _context.OppositeHand().CardInfos)
        if (info.Source == CardLocations::Discard && info.Card.IsDefined())
            ++view.OppositeTakenRanks[static_cast<std::size_t>(info.Card.CardType)];
    for (std::size_t rank = 1; rank <= 13; ++rank) {
        for (const auto& entry : level.DiscardCardSameFaceValues) {
            if (entry.NumberOfCards != view.OppositeTakenRanks[rank]) continue;
            view.SameFace[rank] = entry.Value;
            break;
        }
    }
    // Same-suit neighbours are read from the human player's hand, also for the hint.
    for (const auto& info : _context.PlayerHand().CardInfos)
        if (info.Source == CardLocations::Discard) view.PlayerTakenMask |= CardMask(info.Card);
    return view;
}

std::optional<GameAction> AIDecisionMaker::PickDiscardAction(const std::vector<GameAction>& actions,
                                                             const AILevel& level) const {
    if (actions.empty()) return std::nullopt;
    const DiscardView view = MakeDiscardView(level);
    const GameAction* choice = nullptr;
    float choiceValue = 0.0f;
    std::string valuesLog;
    for (const auto& action : actions) {
        if (action.Id != ActionNames::Discard || !action.Parameter) continue;
        const Card card = *action.Parameter;
        const float value = CalculateDiscardedCardValue(card, level, view);
        if (_debugAI) valuesLog += fmt::format("{0}={1}, ", card.ToString(), value);
        if (choice == nullptr) {
            choice = &action;
            choiceValue = value;
            continue;
        }
        if (value < choiceValue) {
            choice = &action;
            choiceValue = value;
        } else if (value == choiceValue) {
            const int rank = static_cast<int>(card.CardType);
            const int chosenRank = static_cast<int>(choice->Parameter->CardType);
            if (rank > chosenRank || (rank == chosenRank && Engine::Random::Shared().Range(0, 2) == 0)) {
                choice = &action;
                choiceValue = value;
            }
        }
    }
    if (choice == nullptr) return std::nullopt;
    if (_debugAI) {
        CommonLogger::Log("[AI] Card Values: " + valuesLog);
        CommonLogger::Log("[AI] {0} card is chosen to be discarded with value: {1}", choice->Parameter->ToString(),
                          choiceValue);
    }
    return *choice;
}

float AIDecisionMaker::CalculateDiscardedCardValue(Card card, const AILevel& level) const {
    return CalculateDiscardedCardValue(card, level, MakeDiscardView(level));
}

float AIDecisionMaker::CalculateDiscardedCardValue(Card card, const AILevel& level, const DiscardView& view) const {
    // Release builds compile the contribution logs away.
    const bool explain = Engine::Log::IsDevBuild() && _debugDiscardCalculations;
    const std::string name = explain ? card.ToString() : std::string();
    const std::uint64_t mask = CardMask(card);
    float total = 0.0f;
    const int rank = static_cast<int>(card.CardType);
    const bool ranked = rank >= 1 && rank <= 13;
    const auto rankIndex = static_cast<std::size_t>(ranked ? rank : 0);

    if (ranked && view.Base[rankIndex]) {
        total += *view.Base[rankIndex];
        if (explain) CommonLogger::Log("[AI-{0}] Base card value: {1}", name, *view.Base[rankIndex]);
    }

    for (const auto& meld : view.Melds) {
        if ((meld.Mask & mask) == 0) continue;
        if (meld.Value) {
            total += *meld.Value;
            if (explain)
                CommonLogger::Log("[AI-{0}] Part of meld ({1}) value: {2}", name, JoinCards(meld.Source->Cards), *meld.Value);
        }
        break; // only the first meld holding the card counts
    }

    for (const auto& partial : view.Partials) {
        if ((partial.Mask & mask) == 0 || !partial.Value) continue;
        total += *partial.Value;
        if (explain)
            CommonLogger::Log("[AI-{0}] Part of meld ({1}) value: {2}", name, JoinCards(partial.Source->Cards),
                              *partial.Value);
    }

    if (ranked && view.SameFace[rankIndex]) {
        total += *view.SameFace[rankIndex];
        if (explain)
            CommonLogger::Log("[AI-{0}] Same face cards ({1}) value: {2}", name, view.OppositeTakenRanks[rankIndex],
                              *view.SameFace[rankIndex]);
    }

    const CardSuit suit = card.CardSuit;
    int cardsHigher = 0;
    for (int r = rank + 1; r <= 13 && (view.PlayerTakenMask & CardMask(suit, r)) != 0; ++r) ++cardsHigher;
    int cardsLower = 0;
    for (int r = rank - 1; r >= 1 && (view.PlayerTakenMask & CardMask(suit, r)) != 0; --r) ++cardsLower;
    for (const auto& entry : level.DiscardCardSameSuitValues) {
        if (entry.CardsHigher != cardsHigher || entry.CardsLower != cardsLower) continue;
        total += entry.Value;
        if (explain)
            CommonLogger::Log("[AI-{0}] Same suit cards (cards higher: {1}, cards lower: {2}) value: {3}", name,
                              cardsHigher, cardsLower, entry.Value);
        break;
    }

    if ((view.DeadwoodMask & mask) != 0) {
        const auto holds = [&](int r) { return (view.HandMask & CardMask(suit, r)) != 0; };
        const bool gapBelow = holds(rank - 2) && !holds(rank - 1);
        const bool gapAbove = holds(rank + 2) && !holds(rank + 1);
        if (gapBelow || gapAbove) {
            total += level.DiscardInsideCardValue;
            if (explain)
                CommonLogger::Log("[AI-{0}] Potential run detected (inside card missing). value: {1}", name,
                                  level.DiscardInsideCardValue);
        }
    }

    if (explain) CommonLogger::Log("[AI-{0}] Total value: {1}", name, total);
    return total;
}

} // namespace CorvaneLab

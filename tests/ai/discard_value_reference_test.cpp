// The discard valuation (worked out from card bits, once per decision) against the rules read
// straight off the hand, the meld calculator's partial melds and the level's lists, to the last bit.
#include <gtest/gtest.h>

#include <vector>

#include "ai/AIDecisionMaker.h"
#include "engine/platform/Random.h"
#include "rules/GameComputer.h"
#include "rules/game_fixture.h"

namespace CorvaneLab {
namespace {

// Each contribution in the documented order: base, first meld holding the card, every partial meld
// of the deadwood holding it, same face, same suit, inside card.
float ReferenceValue(const GameContext& context, const MeldCalculator& calculator, Card card, const AILevel& level) {
    const Hand& hand = context.CurrentHand();
    float total = 0.0f;
    for (const auto& entry : level.DiscardCardValues)
        if (entry.CardType == card.CardType) {
            total += entry.Value;
            break;
        }
    for (const Meld& meld : hand.Melds) {
        if (!meld.Contains(card)) continue;
        if (const auto* rule = AIDecisionMaker::ChooseRuleByMeldSize(level.DiscardPartOfMeldValues, meld.Type(),
                                                                     static_cast<int>(meld.Cards.size())))
            total += rule->Value;
        break;
    }
    for (const Meld& meld : calculator.GetAllPossibleMelds(hand.Deadwood, 2)) {
        if (!meld.Contains(card)) continue;
        for (const auto& rule : level.DiscardPartOfMeldValues)
            if (rule.MeldType == meld.Type() && rule.CardCount == static_cast<int>(meld.Cards.size())) {
                total += rule.Value;
                break;
            }
    }
    int sameFace = 0;
    for (const CardInfo& info : context.OppositeHand().CardInfos)
        if (info.Source == CardLocations::Discard && info.Card.CardType == card.CardType) ++sameFace;
    for (const auto& entry : level.DiscardCardSameFaceValues)
        if (entry.NumberOfCards == sameFace) {
            total += entry.Value;
            break;
        }
    const auto playerTook = [&](int rank) {
        for (const CardInfo& info : context.PlayerHand().CardInfos)
            if (info.Source == CardLocations::Discard && info.Card == Card(card.CardSuit, static_cast<CardType>(rank)))
                return true;
        return false;
    };
    const int rank = static_cast<int>(card.CardType);
    int higher = 0, lower = 0;
    for (int r = rank + 1; r <= 13 && playerTook(r); ++r) ++higher;
    for (int r = rank - 1; r >= 1 && playerTook(r); --r) ++lower;
    for (const auto& entry : level.DiscardCardSameSuitValues)
        if (entry.CardsHigher == higher && entry.CardsLower == lower) {
            total += entry.Value;
            break;
        }
    if (hand.IsCardInDeadwood(card)) {
        const auto holds = [&](int r) {
            return r >= 1 && r <= 13 && hand.Contains(Card(card.CardSuit, static_cast<CardType>(r)));
        };
        if ((holds(rank - 2) && !holds(rank - 1)) || (holds(rank + 2) && !holds(rank + 1)))
            total += level.DiscardInsideCardValue;
    }
    return total;
}

// Uneven weights (sums that depend on their order in floating point), repeated sizes (the first
// entry wins) and partial melds of every size.
AILevel UnevenLevel() {
    AILevel level(11, "Uneven");
    for (auto& entry : level.DiscardCardValues) entry.Value = 0.1f * static_cast<float>(entry.CardType) - 0.35f;
    level.DiscardPartOfMeldValues = {{MeldTypes::Run, 2, 1.7f}, {MeldTypes::Set, 2, 2.3f}, {MeldTypes::Run, 3, 9.1f},
                                     {MeldTypes::Set, 3, 7.3f}, {MeldTypes::Run, 2, -4.0f}, {MeldTypes::Set, 4, 3.3f},
                                     {MeldTypes::Run, 4, 0.7f}, {MeldTypes::Run, 5, 1.1f}};
    level.DiscardCardSameFaceValues = {{0, 0.3f}, {1, 1.9f}, {2, 2.9f}};
    level.DiscardCardSameSuitValues = {{0, 0, 0.01f}, {1, 0, 1.3f}, {0, 1, 1.7f}, {2, 0, 3.1f}, {1, 1, 2.2f}};
    level.DiscardInsideCardValue = 0.9f;
    return level;
}

// Random rounds in which both sides draw from either pile (so pickups are known) and discard at
// random, often keeping pairs and near-runs in the deadwood; every card of every full hand is valued.
TEST(DiscardValueReference, EveryCardOfEveryFullHandMatchesTheRulesToTheBit) {
    Engine::Random::UseThreadLocal(21);
    GameTest::Table table;
    GameComputer computer(table.Context, table.Settings, table.Calculator);
    AIDecisionMaker decisions(table.Context, computer, table.Calculator);
    const AILevel level = UnevenLevel();
    int valued = 0;
    for (int round = 0; round < 120; ++round) {
        Engine::Random::Shared().Seed(static_cast<std::uint64_t>(round));
        table.Manager.StartRandomRound();
        GameSave& save = table.Save();
        save.FirstCardTaken = true;
        for (int turn = 0; save.StockPile.size() > 2; ++turn) {
            save.CurrentPlayerIndex = turn % 2;
            if (Engine::Random::Shared().Range(0, 3) == 0)
                table.Manager.TakeFromDiscard();
            else
                table.Manager.TakeFromStock();
            const Hand& hand = table.Context.CurrentHand();
            for (const CardInfo& info : hand.CardInfos) {
                const float expected = ReferenceValue(table.Context, table.Calculator, info.Card, level);
                ASSERT_EQ(decisions.CalculateDiscardedCardValue(info.Card, level), expected)
                    << info.Card << " in round " << round << ", turn " << turn;
                ++valued;
            }
            const std::vector<Card> cards = computer.GetCardsThatCanBeDiscarded();
            ASSERT_FALSE(cards.empty());
            table.Manager.Discard(cards[static_cast<std::size_t>(Engine::Random::Shared().Range(0, static_cast<int>(cards.size())))]);
        }
    }
    EXPECT_GT(valued, 20000);
    Engine::Random::UseThreadLocal(0);
}

} // namespace
} // namespace CorvaneLab

// The computer player's decision procedure on hand-made tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "ai/AIDecisionMaker.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "rules/GameComputer.h"
#include "rules/game_fixture.h"

namespace CorvaneLab {
namespace {

using GameTest::C;
using GameTest::Cards;

// A level whose every weight is zero and which takes nothing: each test sets only what it checks.
AILevel QuietLevel() {
    AILevel level(7, "Quiet");
    level.TakeCardBringsDeadwoodRules.reset();
    return level;
}

class DecisionTest : public ::testing::Test {
protected:
    GameTest::Table table;
    GameComputer computer{table.Context, table.Settings, table.Calculator};
    AIDecisionMaker decisions{table.Context, computer, table.Calculator};

    void SetUp() override { Engine::Random::UseThreadLocal(1234); }
    void TearDown() override { Engine::Random::UseThreadLocal(0); }

    // The computer (side 1) on turn with ten cards; `upcardPhase`: the first offer of the upcard. The
    // player's hand (unless given) and a stock of 20 come from the cards nobody else holds; `reserved`
    // cards stay out of both (they are added later).
    void TakeTurn(std::string_view hand, std::string_view upcard, bool upcardPhase, int turn = 6,
                  std::string_view player = "", std::string_view reserved = "") {
        std::vector<Card> used = Cards(hand);
        for (const Card& card : Cards(std::string(upcard) + " " + std::string(player) + " " + std::string(reserved)))
            used.push_back(card);
        std::vector<Card> free;
        for (const Card& card : GameTest::FullDeck())
            if (std::find(used.begin(), used.end(), card) == used.end()) free.push_back(card);
        std::string playerText(player), stockText;
        std::size_t next = 0;
        if (playerText.empty())
            for (; next < 10; ++next) playerText += free[next].ToString() + " ";
        for (std::size_t n = 0; n < 20; ++n, ++next) stockText += GameTest::Text({free[next]}) + " ";
        table.Deal(Ascii(playerText), hand, Ascii(stockText), upcard, 1);
        GameSave& save = table.Save();
        save.DealerIndex = 0;
        save.TurnNumber = upcardPhase ? 1 : turn;
        save.FirstCardTaken = !upcardPhase;
    }

    // The computer on turn with eleven cards (the last one drawn from the stock).
    void DiscardTurn(std::string_view tenCards, std::string_view drawn, std::string_view player = "",
                     std::string_view reserved = "") {
        TakeTurn(tenCards, "JH", false, 6, player, std::string(drawn) + " " + std::string(reserved));
        table.Save().Hands[1].Push(C(drawn), CardLocations::Stock);
        table.Manager.ProcessHand(table.Save().Hands[1]);
    }

    // Card texts use suit symbols; the fixture reads letters.
    static std::string Ascii(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size();) {
            const auto symbol = [&](const char* utf8, char letter) {
                const std::size_t n = std::char_traits<char>::length(utf8);
                if (text.compare(i, n, utf8) != 0) return false;
                out += letter;
                i += n;
                return true;
            };
            if (symbol("♦", 'D') || symbol("♣", 'C') || symbol("♥", 'H') || symbol("♠", 'S')) continue;
            out += text[i++];
        }
        return out;
    }

    std::optional<GameAction> Choose(const AILevel& level, bool knockWhenPossible = true) {
        return decisions.ChooseAction(level, knockWhenPossible);
    }
};

TEST_F(DecisionTest, CallsGoBigGinThenGinThenKnock) {
    const AILevel level = QuietLevel();
    // Eleven melded cards: big gin is offered (and no gin); it is always taken.
    DiscardTurn("3H 4H 5H 6H 9C 9D 9S JS QS KS", "7H");
    ASSERT_TRUE(computer.CanBigGin());
    EXPECT_EQ(Choose(level)->Id, ActionNames::BigGin);

    // One discard leaves no deadwood: gin, before the knock that is also legal.
    DiscardTurn("3H 4H 5H 6H 9C 9D 9S JS QS KS", "2C");
    ASSERT_TRUE(computer.CanGin());
    ASSERT_TRUE(computer.CanKnock());
    EXPECT_EQ(Choose(level)->Id, ActionNames::Gin);
    EXPECT_EQ(Choose(level, false)->Id, ActionNames::Gin);
}

TEST_F(DecisionTest, KnocksAsSoonAsLegalOnlyWhenTheAssetSaysSo) {
    AILevel level = QuietLevel();
    DiscardTurn("3H 4H 5H 9C 9D 9S JS QS KS 2C", "AD");
    ASSERT_TRUE(computer.CanKnock());
    ASSERT_FALSE(computer.CanGin());
    EXPECT_EQ(Choose(level, true)->Id, ActionNames::Knock);
    // Without it the level's discard choice runs: the highest rank among equal (zero) totals.
    const std::optional<GameAction> discard = Choose(level, false);
    ASSERT_EQ(discard->Id, ActionNames::Discard);
    EXPECT_EQ(*discard->Parameter, C("KS"));
}

TEST_F(DecisionTest, WithoutAnApplyingRuleTheComputerPassesOnTheUpcardAndDrawsLater) {
    const AILevel level = QuietLevel();
    TakeTurn("3H 4H 9C 9D JS QS 2C 5S 7D KD", "5H", true);
    EXPECT_EQ(Choose(level)->Id, ActionNames::Pass);
    TakeTurn("3H 4H 9C 9D JS QS 2C 5S 7D KD", "5H", false);
    EXPECT_EQ(Choose(level)->Id, ActionNames::TakeStock);
}

TEST_F(DecisionTest, MeldRuleProbabilityDecidesTheTake) {
    struct Case {
        float probability;
        ActionNames expected;
    };
    for (const Case c : {Case{100.0f, ActionNames::TakeDiscard}, Case{0.0f, ActionNames::TakeStock}}) {
        AILevel level = QuietLevel();
        level.TakeCardCheckMeldRules = {{MeldTypes::Run, 3, c.probability}};
        for (int seed = 0; seed < 50; ++seed) {
            Engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
            TakeTurn("3H 4H 9C 9D JS QS 2C 5S 7D KD", "5H", false);
            const std::optional<GameAction> action = Choose(level);
            ASSERT_EQ(action->Id, c.expected) << "probability " << c.probability << " seed " << seed;
            if (c.expected == ActionNames::TakeDiscard) {
                EXPECT_EQ(*action->Parameter, C("5H"));
            }
        }
    }
}

TEST_F(DecisionTest, MeldRuleIsChosenByMeldSize) {
    // The upcard 6H makes the four-card run 3H-6H.
    struct Case {
        std::vector<TakeCardCheckMeldRule> rules;
        ActionNames expected;
    };
    const std::vector<Case> cases = {
        {{{MeldTypes::Run, 2, 100.0f}, {MeldTypes::Run, 3, 0.0f}}, ActionNames::TakeStock},  // count 3 wins over 2
        {{{MeldTypes::Run, 2, 0.0f}, {MeldTypes::Run, 3, 100.0f}}, ActionNames::TakeDiscard},
        {{{MeldTypes::Run, 5, 100.0f}}, ActionNames::TakeStock},                              // above the size: never
        {{{MeldTypes::Set, 4, 100.0f}, {MeldTypes::Set, 3, 100.0f}}, ActionNames::TakeStock},  // other type
        {{{MeldTypes::Run, 4, 100.0f}, {MeldTypes::Run, 3, 0.0f}}, ActionNames::TakeDiscard},  // exact count first
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        AILevel level = QuietLevel();
        level.TakeCardCheckMeldRules = cases[i].rules;
        TakeTurn("3H 4H 5H 9C 9D JS QS 2C 7D KD", "6H", false);
        EXPECT_EQ(Choose(level)->Id, cases[i].expected) << "case " << i;
    }
}

TEST_F(DecisionTest, DeadwoodRuleAppliesOnlyWithinItsTurnsAndDeadwood) {
    // With the upcard 5H the best discard (KD) leaves 3H4H5H, 9C9D9S and deadwood 2C 4C AS 2D = 9.
    struct Case {
        int turn;
        int deadwood;
        ActionNames expected;
    };
    const std::vector<Case> cases = {
        {5, 10, ActionNames::TakeDiscard}, {1, 10, ActionNames::TakeDiscard}, {6, 10, ActionNames::TakeStock},
        {5, 9, ActionNames::TakeDiscard},  {5, 8, ActionNames::TakeStock},
    };
    for (const Case& c : cases) {
        AILevel level = QuietLevel();
        level.TakeCardBringsDeadwoodRules = std::vector<TakeCardBringsDeadwoodRule>{{1, 5, c.deadwood, 100.0f}};
        TakeTurn("3H 4H 9C 9D 9S 2C 4C AS 2D KD", "5H", false, c.turn);
        EXPECT_EQ(Choose(level)->Id, c.expected) << "turn " << c.turn << " deadwood " << c.deadwood;
    }
}

TEST_F(DecisionTest, EqualTotalsDiscardTheHigherRankAndEqualRanksToss) {
    AILevel level = QuietLevel();
    // All weights zero: every card totals 0, so the king goes.
    DiscardTurn("2C 4D 6H 8S 10C QD 3S 5C 9D AH", "KH");
    EXPECT_EQ(*Choose(level, false)->Parameter, C("KH"));

    // Two queens left on top of equal totals: each is chosen sometimes.
    level.DiscardCardValues = {{CardType::King, 5.0f}};
    std::unordered_set<Card> chosen;
    for (int seed = 0; seed < 40; ++seed) {
        Engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
        DiscardTurn("2C 4D 6H 8S 10C QD 3S 5C KD AH", "QC");
        chosen.insert(*Choose(level, false)->Parameter);
    }
    EXPECT_EQ(chosen, (std::unordered_set<Card>{C("QD"), C("QC")}));
}

TEST_F(DecisionTest, DiscardValueSumsItsSixContributions) {
    // Hand (computer, side 1): run 3H4H5H, set 9C9D9S, deadwood 7S 8S (partial run), JD JC (partial set), KH.
    DiscardTurn("3H 4H 5H 9C 9D 9S 7S 8S JD JC", "KH");
    AILevel level = QuietLevel();
    level.DiscardCardValues = {{CardType::Jack, 1.0f}, {CardType::Jack, 50.0f}, {CardType::King, -3.0f}};
    level.DiscardPartOfMeldValues = {{MeldTypes::Run, 3, 100.0f}, {MeldTypes::Set, 3, 40.0f},
                                     {MeldTypes::Run, 2, 7.0f},   {MeldTypes::Set, 2, 11.0f}};
    level.DiscardInsideCardValue = 0.5f;
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("3H"), level), 100.0f);  // meld only (not deadwood)
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("9D"), level), 40.0f);
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("7S"), level), 7.0f);
    // First base entry only, the partial set JD JC, and inside (9D held, 10D not).
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("JD"), level), 1.0f + 11.0f + 0.5f);
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("KH"), level), -3.0f);

    // A four-card run uses the largest smaller rule; an exact partial count is required.
    DiscardTurn("3H 4H 5H 6H 9C 9D 9S 7S 8S JD", "KC");
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("6H"), level), 100.0f);
    level.DiscardPartOfMeldValues = {{MeldTypes::Run, 3, 2.0f}};
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("8S"), level), 0.0f);

    // Inside card: 5D with 7D but no 6D, in the deadwood.
    DiscardTurn("3H 4H 5H 2C 2D 2S 5D 7D JC QS", "KS");
    level = QuietLevel();
    level.DiscardInsideCardValue = 4.0f;
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("5D"), level), 4.0f);
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("7D"), level), 4.0f);
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("JC"), level), 0.0f);
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("4H"), level), 0.0f);  // melded: never inside
}

TEST_F(DecisionTest, KnownPickupsOfThePlayerCountForSameFaceAndSameSuit) {
    // The player (the other side here) took 6S, 8S and a queen from the discard pile.
    DiscardTurn("3H 4H 5H 9C 9D 9S 7S 2D JC QS", "KC", "2C 4D 6H 10C KH 3S 5C 9H AC 6C", "6S 8S QD QH");
    Hand& player = table.Save().Hands[0];
    for (const char* card : {"6S", "8S", "QD"}) player.Push(C(card), CardLocations::Discard);
    player.Push(C("QH"), CardLocations::Stock);  // drawn from the stock: not known, not counted
    table.Manager.ProcessHand(player);
    AILevel level = QuietLevel();
    level.DiscardCardSameFaceValues = {{0, 100.0f}, {1, 3.0f}, {2, 9.0f}};
    level.DiscardCardSameSuitValues = {{1, 1, 20.0f}, {1, 0, 5.0f}, {0, 1, 6.0f}};
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("QS"), level), 3.0f);        // one known queen
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("7S"), level), 100.0f + 20.0f);  // 6S below, 8S above
    EXPECT_FLOAT_EQ(decisions.CalculateDiscardedCardValue(C("2D"), level), 100.0f);
}

TEST_F(DecisionTest, RandomFallbackWhenNoStepGivesAnAction) {
    const AILevel level = QuietLevel();
    TakeTurn("3H 4H 9C 9D JS QS 2C 5S 7D KD", "5H", false);
    // Only the upcard can be taken and no rule wants it: the pick yields nothing, the fallback takes it.
    const std::vector<GameAction> onlyTake = {GameAction(ActionNames::TakeDiscard, C("5H"))};
    EXPECT_FALSE(decisions.PickTakeAction(onlyTake, level).has_value());
    EXPECT_EQ(decisions.ChooseAction(onlyTake, level, true)->Id, ActionNames::TakeDiscard);
    EXPECT_FALSE(decisions.ChooseAction(std::vector<GameAction>{}, level, true).has_value());

    // A discard action without a card is ignored; with no other discard the fallback picks from the list.
    DiscardTurn("2C 4D 6H 8S 10C QD 3S 5C 9D AH", "KH");
    const std::vector<GameAction> broken = {GameAction(ActionNames::Discard)};
    EXPECT_FALSE(decisions.PickDiscardAction(broken, level).has_value());
    EXPECT_EQ(decisions.ChooseAction(broken, level, true)->Id, ActionNames::Discard);
}

TEST_F(DecisionTest, DevelopmentSwitchesPlayRandomlyAndExplainTheDiscard) {
    if constexpr (!Engine::Log::IsDevBuild()) GTEST_SKIP() << "development builds only";
    AILevel level = QuietLevel();
    level.DiscardCardValues = {{CardType::King, -1.0f}};
    DiscardTurn("3H 4H 5H 6H 9C 9D 9S JS QS KS", "7H");  // big gin on hand
    std::unordered_set<int> ids;
    for (int seed = 0; seed < 30; ++seed) {
        Engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
        ids.insert(static_cast<int>(decisions.ChooseAction(level, true, true)->Id));
    }
    EXPECT_GT(ids.size(), 1u) << "random play ignores the big gin";

    DiscardTurn("2C 4D 6H 8S 10C QD 3S 5C 9D AH", "KH");
    decisions.SetDiagnostics(true, true);
    Engine::LogCapture log(false);
    EXPECT_EQ(*Choose(level, false)->Parameter, C("KH"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[AI] 11 actions available"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[AI-K♥] Base card value: -1"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[AI] K♥ card is chosen to be discarded with value: -1"));
    decisions.SetDiagnostics(false, false);
    log.Clear();
    Choose(level, false);
    EXPECT_EQ(log.Count(), 0u);
}

TEST(DecisionChanceTest, HundredAlwaysAndZeroNeverSucceed) {
    Engine::Random::UseThreadLocal(99);
    int hundred = 0, zero = 0, half = 0;
    for (int i = 0; i < 2000; ++i) {
        hundred += AIDecisionMaker::PassesChance(100.0f) ? 1 : 0;
        zero += AIDecisionMaker::PassesChance(0.0f) ? 1 : 0;
        half += AIDecisionMaker::PassesChance(50.0f) ? 1 : 0;
    }
    EXPECT_EQ(hundred, 2000);
    EXPECT_EQ(zero, 0);
    EXPECT_NEAR(half, 1000, 120);
    Engine::Random::UseThreadLocal(0);
}

} // namespace
} // namespace CorvaneLab

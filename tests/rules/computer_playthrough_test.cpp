#include <gtest/gtest.h>

#include <map>
#include <random>
#include <unordered_set>

#include "rules/computer_fixture.h"
#include "engine/platform/Random.h"

using namespace CorvaneLab;
using namespace CorvaneLab::GameTest;

namespace {

// FirstAvailable: always the first action offered. Random: any offered action. Greedy: calls as soon
// as it can, takes the upcard when it lowers its deadwood, throws the card that leaves the least.
enum class Policy { FirstAvailable, Random, Greedy };

struct Endings {
    int Knocks = 0, Gins = 0, BigGins = 0, Undercuts = 0, StockMinimum = 0, Layoffs = 0, Reloads = 0;
};

// Plays whole games through the rules engine the way the game flow does: the non-dealer starts,
// every turn checks the stock minimum, a knock or gin is followed by its discard, then layoffs and
// scoring. Invariants are checked after every move.
class Playthrough {
public:
    Playthrough(std::uint64_t seed, Policy policy) : _rng(seed), _policy(policy) { Engine::Random::SeedShared(seed); }

    CheckedTable Table;
    Endings Seen;

    // Plays until the game is finished or `maxRounds` rounds were played.
    void PlayGame(int winningScore, int maxRounds = 1000) {
        Table.Context.LocalGameProgress = Table.Manager.CreateNewGameSave(false);
        Save().WinningScore = winningScore;
        int previousDealer = -1;
        while (!Save().IsGameFinished()) {
            Table.Manager.StartRandomRound();
            ASSERT_EQ(Save().RoundScores.size(), static_cast<std::size_t>(Save().RoundNumber));
            if (previousDealer >= 0) {
                ASSERT_EQ(Save().DealerIndex, 1 - previousDealer);
            }
            previousDealer = Save().DealerIndex;
            Save().CurrentPlayerIndex = 1 - Save().DealerIndex;
            Save().TurnNumber = 1;
            CheckDeck();
            PlayRound();
            if (::testing::Test::HasFatalFailure()) return;
            FinishRound();
            if (::testing::Test::HasFatalFailure()) return;
            if (Save().RoundNumber >= maxRounds) return;
        }
        CheckResult();
    }

private:
    GameSave& Save() { return *Table.Context.GameSave(); }

    void CheckDeck() {
        const std::vector<Card> cards = Table.AllCards();
        ASSERT_EQ(cards.size(), 52u);
        ASSERT_EQ(std::unordered_set<Card>(cards.begin(), cards.end()).size(), 52u);
        for (const Hand& hand : Save().Hands) {
            std::size_t split = hand.Deadwood.size();
            for (const Meld& meld : hand.Melds) split += meld.Cards.size();
            ASSERT_EQ(split, hand.CardInfos.size());
        }
    }

    const GameAction* Find(const std::vector<GameAction>& actions, ActionNames id) {
        for (const GameAction& action : actions)
            if (action.Id == id) return &action;
        return nullptr;
    }

    GameAction Choose(const std::vector<GameAction>& actions) {
        if (_policy == Policy::FirstAvailable) return actions.front();
        if (_policy == Policy::Random)
            return actions[std::uniform_int_distribution<std::size_t>(0, actions.size() - 1)(_rng)];
        for (ActionNames call : {ActionNames::BigGin, ActionNames::Gin, ActionNames::Knock})
            if (const GameAction* action = Find(actions, call)) return *action;
        const Hand& hand = Table.Context.CurrentHand();
        if (const GameAction* take = Find(actions, ActionNames::TakeDiscard)) {
            std::vector<Card> cards = hand.GetCards();
            cards.push_back(*take->Parameter);
            // The upcard itself may not be thrown back, so it is the card skipped here.
            const DeadwoodValueInfo info = Table.Calculator.MinimumDeadwoodAfterDiscard(cards, *take->Parameter);
            if (info.Value < hand.GetDeadwoodValue()) return *take;
        }
        if (const GameAction* pass = Find(actions, ActionNames::Pass)) return *pass;
        if (const GameAction* stock = Find(actions, ActionNames::TakeStock)) return *stock;
        const Card best = Table.Computer.GetMinimumDeadwoodValue(hand.GetCards()).CardToBeDiscarded;
        for (const GameAction& action : actions)
            if (action.Id == ActionNames::Discard && *action.Parameter == best) return action;
        return actions.back();
    }

    void EndTurn() {
        Save().TurnNumber += 1;
        Save().CurrentPlayerIndex = 1 - Save().CurrentPlayerIndex;
    }

    // A save and a load in the middle of the round must give back the same game.
    void SaveAndReload() {
        const std::string before = Json::ToValue(Save()).dump();
        // Saved in the turn of the side on turn, as the game flow saves (the load checks the hands against it).
        const StateNames turn = Save().CurrentPlayerIndex == 0 ? StateNames::WaitForPlayer : StateNames::WaitForOpponent;
        Table.Manager.SaveGame(turn);
        std::optional<StateNames> state;
        ASSERT_TRUE(Table.Manager.TryLoadSavedGame(state));
        ASSERT_EQ(state, turn);
        ASSERT_EQ(Json::ToValue(Save()).dump(), before);
        Seen.Reloads += 1;
    }

    void PlayRound() {
        // One save and load per round, at a random move (the JSON round trip is the slow part here).
        const int reloadAt = std::uniform_int_distribution<int>(0, 15)(_rng);
        for (int step = 0; step < 500; ++step) {
            if (!Table.Computer.CanDiscard() && !Table.Computer.HaveEnoughCardsInStockToContinue()) {
                Save().NoMoreCards = true;
                Seen.StockMinimum += 1;
                return;
            }
            const std::vector<GameAction> actions = Table.Computer.GetAvailableActions();
            ASSERT_FALSE(actions.empty());
            const GameAction action = Choose(actions);
            Hand& hand = Table.Context.CurrentHand();
            switch (action.Id) {
            case ActionNames::Pass:
                Table.Manager.Pass();
                EndTurn();
                break;
            case ActionNames::TakeStock:
                Table.Manager.TakeFromStock();
                break;
            case ActionNames::TakeDiscard:
                ASSERT_EQ(Table.Manager.TakeFromDiscard(), *action.Parameter);
                break;
            case ActionNames::Discard:
                ASSERT_FALSE(Table.Computer.IsJustTakenFromDiscardPile(*action.Parameter));
                Table.Manager.Discard(*action.Parameter);
                EndTurn();
                break;
            case ActionNames::Knock: {
                Table.Manager.Knock();
                const Card card = Table.Manager.GetCardAfterGinOrKnock();
                ASSERT_TRUE(Table.Computer.CanDiscard(card));
                Table.Manager.Discard(card);
                ASSERT_LE(hand.GetDeadwoodValue(), Table.Settings.KnockThreshold);
                Seen.Knocks += 1;
                return;
            }
            case ActionNames::Gin: {
                Table.Manager.Gin();
                const Card card = Table.Manager.GetCardAfterGinOrKnock();
                ASSERT_TRUE(Table.Computer.CanDiscard(card));
                Table.Manager.Discard(card);
                ASSERT_EQ(hand.GetDeadwoodValue(), 0);
                Seen.Gins += 1;
                return;
            }
            case ActionNames::BigGin:
                Table.Manager.BigGin();
                ASSERT_EQ(hand.GetDeadwoodValue(), 0);
                Seen.BigGins += 1;
                return;
            default:
                FAIL() << "unexpected action " << action.ToString();
            }
            CheckDeck();
            if (::testing::Test::HasFatalFailure()) return;
            const std::int32_t size = static_cast<std::int32_t>(Table.Context.CurrentHand().CardInfos.size());
            ASSERT_TRUE(size == Table.Settings.CardsPerHand || size == Table.Settings.CardsPerHand + 1);
            if (step == reloadAt) SaveAndReload();
            if (::testing::Test::HasFatalFailure()) return;
        }
        FAIL() << "the round does not end";
    }

    void FinishRound() {
        const std::int32_t playerBefore = Save().PlayerScore();
        const std::int32_t opponentBefore = Save().OpponentScore();
        const int attackerDeadwood = Save().Hands[Save().AttackerIndex].GetDeadwoodValue();
        const LayoffResult layoff = Table.Manager.TryLayoff();
        if (layoff.Success) Seen.Layoffs += 1;
        if (layoff.Undercut) Seen.Undercuts += 1;
        ASSERT_EQ(layoff.Success, !layoff.MovedCards.empty());
        ASSERT_EQ(Save().Hands[Save().AttackerIndex].GetDeadwoodValue(), attackerDeadwood);
        CheckDeck();
        Table.Manager.CompleteRound();
        // The round's points by the rules, from the deadwood left after the discard and the layoffs.
        const int attacker = Save().AttackerIndex;
        const int defenderDeadwood = Save().Hands[Save().DefenderIndex()].GetDeadwoodValue();
        const bool undercut = !Save().NoMoreCards && !Save().WentGin && !Save().WentBigGin && defenderDeadwood < attackerDeadwood;
        ASSERT_EQ(Save().Undercut, undercut);
        std::int32_t attackerPoints = 0, defenderPoints = 0;
        if (Save().NoMoreCards) {
        } else if (Save().WentBigGin) {
            attackerPoints = Table.Settings.BigGinReward + defenderDeadwood;
        } else if (Save().WentGin) {
            attackerPoints = Table.Settings.GinReward + defenderDeadwood;
        } else if (undercut) {
            defenderPoints = Table.Settings.UndercutReward + attackerDeadwood - defenderDeadwood;
        } else {
            attackerPoints = defenderDeadwood - attackerDeadwood;
        }
        const std::int32_t player = attacker == 0 ? attackerPoints : defenderPoints;
        const std::int32_t opponent = attacker == 0 ? defenderPoints : attackerPoints;
        const RoundScore& score = Save().RoundScores.back();
        ASSERT_EQ(score.GetPlayerScore(), player);
        ASSERT_EQ(score.GetOpponentScore(), opponent);
        ASSERT_EQ(Save().PlayerScore(), playerBefore + player);
        ASSERT_EQ(Save().OpponentScore(), opponentBefore + opponent);
        _roundPoints.emplace_back(player, opponent);
    }

    void CheckResult() {
        std::int32_t player = 0, opponent = 0, won = 0, lost = 0;
        for (const auto& [playerPoints, opponentPoints] : _roundPoints) {
            player += playerPoints;
            opponent += opponentPoints;
            won += playerPoints > opponentPoints;
            lost += opponentPoints > playerPoints;
        }
        const GameResult& result = Save().GameResult;
        ASSERT_EQ(result.PlayerGameScore, player);
        ASSERT_EQ(result.OpponentGameScore, opponent);
        ASSERT_TRUE(player >= Save().WinningScore || opponent >= Save().WinningScore);
        ASSERT_NE(player, opponent);
        ASSERT_EQ(result.PlayerBoxBonus, won * Table.Settings.BoxBonus);
        ASSERT_EQ(result.OpponentBoxBonus, lost * Table.Settings.BoxBonus);
        ASSERT_EQ(result.PlayerGameBonus, player > opponent ? Table.Settings.GameBonus : 0);
        ASSERT_EQ(result.OpponentGameBonus, player > opponent ? 0 : Table.Settings.GameBonus);
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> _roundPoints; // player, opponent per round
    std::mt19937_64 _rng;
    Policy _policy;
};

} // namespace

TEST(ComputerPlaythrough, WholeGamesKeepTheDeckAndTheScores) {
    Endings total;
    int games = 0;
    for (Policy policy : {Policy::FirstAvailable, Policy::Random, Policy::Greedy}) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            Playthrough play(seed * 7919 + static_cast<std::uint64_t>(policy), policy);
            // The first and random policies rarely knock, so their rounds mostly end in draws at the
            // stock minimum: a few rounds each. The greedy one plays whole games.
            if (policy == Policy::Greedy)
                play.PlayGame(100);
            else
                play.PlayGame(100, 3);
            ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "seed " << seed;
            total.Knocks += play.Seen.Knocks;
            total.Gins += play.Seen.Gins;
            total.BigGins += play.Seen.BigGins;
            total.Undercuts += play.Seen.Undercuts;
            total.StockMinimum += play.Seen.StockMinimum;
            total.Layoffs += play.Seen.Layoffs;
            total.Reloads += play.Seen.Reloads;
            ++games;
        }
    }
    // The games went through every common way a round ends.
    EXPECT_GT(total.Knocks, 0);
    EXPECT_GT(total.Gins, 0);
    EXPECT_GT(total.Undercuts, 0);
    EXPECT_GT(total.StockMinimum, 0);
    EXPECT_GT(total.Layoffs, 0);
    EXPECT_GT(total.Reloads, 0);
    RecordProperty("games", games);
    RecordProperty("knocks", total.Knocks);
    RecordProperty("gins", total.Gins);
    RecordProperty("bigGins", total.BigGins);
}

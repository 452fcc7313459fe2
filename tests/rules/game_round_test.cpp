/*
 * Plays out the end of a round: laying off the defender's cards, deciding on an undercut, filling
 * in the round's score and, when the winning score is reached, the result of the game. A test
 * deals the final hands, names the attacker, adds an empty score entry and sets the flag for the
 * way the round ended. TryLayoff then moves cards and settles the undercut, and CompleteRound
 * writes the last score entry and informs the listeners. The order matters, because the deadwood
 * is counted after the layoffs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "rules/GameManager.h"

#include "rules/game_fixture.h"

using namespace CorvaneLab;
using namespace CorvaneLab::GameTest;

namespace {

// Records the order in which the round's listeners hear of it.
struct Listeners : IRoundStatistics, IGameAnalytics, IComputerLevels {
    // The three interfaces share this one list, so it shows the order of calls between them as
    // well as the number.
    std::vector<std::string> Calls;
    void OnRoundFinished(const GameContext&) override { Calls.push_back("statistics"); }
    void OnGameFinished(const GameSave&) override { Calls.push_back("analytics"); }
    void OnGameFinished() override { Calls.push_back("levels"); }
};

// The player knocks at 3 with 5♥6♥7♥ among its melds.
constexpr const char* PlayerKnockingAt3 = "5H 6H 7H 2C 2D 2S JC QC KC 3D";
// The opponent's deadwood 8♥ 9♥ Q♦ K♦ (in that order): 8♥ and then 9♥ extend the player's run.
constexpr const char* OpponentWithHearts = "AS AD AC 4S 5S 6S 8H 9H KD QD";

// GoogleTest builds a new fixture for each test, so neither the record nor the list of calls
// carries over.
class Round : public ::testing::Test {
protected:
    Table table;
    Listeners listeners;

    void SetUp() override {
        table.Manager.SetStatistics(listeners);
        table.Manager.SetAnalytics(listeners);
        table.Manager.SetComputerLevels(listeners);
        // High enough that one ordinary round does not finish the game; tests about the end of a
        // game lower it.
        table.Save().WinningScore = 100;
    }

    // Both hands after the call; the round's score entry exists.
    void Ended(const char* player, const char* opponent, int attacker) {
        // Deal resets the round's flags, so a test has to set Knocking or WentGin after this call,
        // not before it.
        table.Deal(player, opponent, "", "", attacker);
        table.Save().AttackerIndex = attacker;
        // CompleteRound fills in the last entry and throws when there is none.
        table.Save().RoundScores.emplace_back();
    }

    RoundScore& Score() { return table.Save().RoundScores.back(); }
};

} // namespace

TEST_F(Round, LayoffPassesOpenTheRunsNewEnd) {
    Ended(PlayerKnockingAt3, OpponentWithHearts, 0);
    table.Save().Knocking = true;
    Hand& defender = table.Save().Hands[1];
    ASSERT_EQ(Text(defender.Deadwood), "8♥ 9♥ Q♦ K♦");

    // The player's run 5♥ 6♥ 7♥ takes 8♥ first, and only then does 9♥ fit its end. No meld takes
    // Q♦ or K♦, so they stay behind.
    const LayoffResult result = table.Manager.TryLayoff();
    EXPECT_TRUE(result.Success);
    EXPECT_FALSE(result.Undercut);
    EXPECT_EQ(Text(result.MovedCards), "8♥ 9♥");
    EXPECT_EQ(Text(defender.Deadwood), "Q♦ K♦");
    EXPECT_FALSE(defender.Contains(C("8H")));
    Hand& attacker = table.Save().Hands[0];
    // The ten dealt cards keep their places and the two moved ones follow them. Their source is
    // None because they came from neither pile.
    ASSERT_EQ(attacker.CardInfos.size(), 12u);
    EXPECT_EQ(attacker.CardInfos[10], CardInfo(C("8H"), CardLocations::None));
    EXPECT_EQ(attacker.CardInfos[11], CardInfo(C("9H"), CardLocations::None));
    bool grown = false;
    // The position of the grown run among the melds is left open, so all of them are searched.
    for (const Meld& meld : attacker.Melds) grown |= Text(meld.Cards) == "5♥ 6♥ 7♥ 8♥ 9♥";
    EXPECT_TRUE(grown);

    table.Manager.CompleteRound();
    EXPECT_EQ(Score().PlayerDeadwood, 3);
    // Q♦ and K♦ count ten each, so the player scores 20 - 3 = 17.
    EXPECT_EQ(Score().OpponentDeadwood, 20);
    EXPECT_EQ(Score().BonusType, RoundBonusTypes::None);
    EXPECT_EQ(Score().GetPlayerScore(), 17);
    EXPECT_EQ(Score().GetOpponentScore(), 0);
    // 17 points are short of the 100 needed, so only the statistics hear of the round.
    EXPECT_EQ(listeners.Calls, std::vector<std::string>{"statistics"});
}

TEST_F(Round, AKnockerWithoutMeldsLaysNothingOffButCanStillBeUndercut) {
    // The ten cards dealt below form no meld and count 44, which the raised threshold of 50 allows
    // for a knock.
    table.Settings.KnockThreshold = 50;
    Ended("2C 2D 3H 3S 4D 4H 6H 6C 7D 7C", OpponentWithHearts, 0);
    table.Save().Knocking = true;
    ASSERT_TRUE(table.Save().Hands[0].Melds.empty());
    const LayoffResult result = table.Manager.TryLayoff();
    EXPECT_FALSE(result.Success);
    EXPECT_TRUE(result.MovedCards.empty());
    EXPECT_TRUE(result.Undercut); // 37 against 44
    EXPECT_TRUE(table.Save().Undercut);
    table.Manager.CompleteRound();
    EXPECT_EQ(Score().BonusType, RoundBonusTypes::Undercut);
    EXPECT_EQ(Score().OpponentBonus, 25);
    EXPECT_EQ(Score().PlayerBonus, 0);
    EXPECT_EQ(Score().GetPlayerScore(), 0);
    // The defender holds 8 + 9 + 10 + 10 = 37 against 44, so it earns the difference of 7 and the
    // bonus of 25, 32 in all.
    EXPECT_EQ(Score().GetOpponentScore(), 44 + 25 - 37);
}

TEST_F(Round, EqualDeadwoodAfterLayoffsIsNoUndercutAndADraw) {
    Ended("5H 6H 7H 2C 2D 2S JC QC KC 6D", "AS AD AC 4S 5S 6S 7S 8H 3D 3C", 0);
    table.Save().Knocking = true;
    const LayoffResult result = table.Manager.TryLayoff();
    // 8♥ joins the heart run and brings the defender from 14 down to 3 + 3 = 6. That only equals
    // the knocker's 6♦, and an undercut needs less.
    EXPECT_EQ(Text(result.MovedCards), "8♥");
    EXPECT_FALSE(result.Undercut);
    table.Manager.CompleteRound();
    EXPECT_EQ(Score().PlayerDeadwood, 6);
    EXPECT_EQ(Score().OpponentDeadwood, 6);
    EXPECT_EQ(Score().GetRoundResultType(), RoundResultTypes::Draw);
    // A draw counts for neither side.
    EXPECT_EQ(table.Manager.GetRoundsWon() + table.Manager.GetRoundsLost(), 0);
}

TEST_F(Round, NoLayoffsAfterGinOrBigGinOrTheStockMinimum) {
    struct Case {
        const char* Name;
        const char* Player;
        bool Gin, BigGin, NoMoreCards;
        RoundBonusTypes Bonus;
        int PlayerPoints;
    };
    const Case cases[] = {
        {"gin", "5H 6H 7H 2C 2D 2S JC QC KC 10C", true, false, false, RoundBonusTypes::Gin, 23 + 25},
        {"big gin", "5H 6H 7H 2C 2D 2S JC QC KC 10C 9C", false, true, false, RoundBonusTypes::BigGin, 23 + 50},
        {"stock minimum", "5H 6H 7H 2C 2D 2S JC QC KC 3D", false, false, true, RoundBonusTypes::None, 0},
    };
    // Each case gets a table of its own, because flags and scores would otherwise carry over.
    for (const Case& c : cases) {
        Table fresh;
        // Even the big gin's 73 points stay far below 500, so none of the cases ends the game.
        fresh.Save().WinningScore = 500;
        fresh.Deal(c.Player, "AS AD AC 4S 5S 6S 8H 3D 3C 9D", "", "", 0);
        fresh.Save().AttackerIndex = 0;
        fresh.Save().RoundScores.emplace_back();
        fresh.Save().WentGin = c.Gin;
        fresh.Save().WentBigGin = c.BigGin;
        fresh.Save().NoMoreCards = c.NoMoreCards;
        const LayoffResult result = fresh.Manager.TryLayoff();
        EXPECT_FALSE(result.Success) << c.Name;
        EXPECT_TRUE(result.MovedCards.empty()) << c.Name;
        EXPECT_FALSE(result.Undercut) << c.Name;
        // 8♥ would fit the player's heart run, so finding it still in the hand proves that no
        // layoff took place. The defender keeps 8 + 3 + 3 + 9 = 23.
        EXPECT_TRUE(fresh.Save().Hands[1].Contains(C("8H"))) << c.Name;
        fresh.Manager.CompleteRound();
        const RoundScore& score = fresh.Save().RoundScores.back();
        EXPECT_EQ(score.BonusType, c.Bonus) << c.Name;
        EXPECT_EQ(score.NoMoreCards, c.NoMoreCards) << c.Name;
        EXPECT_EQ(score.OpponentDeadwood, 23) << c.Name;
        EXPECT_EQ(score.GetPlayerScore(fresh.Settings), c.PlayerPoints) << c.Name;
        EXPECT_EQ(score.GetOpponentScore(fresh.Settings), 0) << c.Name;
    }
}

TEST_F(Round, TheOpponentsGinIsCreditedToTheOpponent) {
    // The hands of the gin case with the sides exchanged. The bonus must follow the attacker
    // index, giving the opponent 23 + 25 = 48.
    Ended("AS AD AC 4S 5S 6S 8H 3D 3C 9D", "5H 6H 7H 2C 2D 2S JC QC KC 10C", 1);
    table.Save().WentGin = true;
    table.Manager.TryLayoff();
    table.Manager.CompleteRound();
    EXPECT_EQ(Score().OpponentBonus, 25);
    EXPECT_EQ(Score().PlayerBonus, 0);
    EXPECT_EQ(Score().GetOpponentScore(), 48);
}

TEST_F(Round, TheRoundThatReachesTheWinningScoreAddsBoxAndGameBonuses) {
    GameSave& save = table.Save();
    save.WinningScore = 90;
    RoundScore won;
    won.OpponentDeadwood = 40;
    RoundScore lost;
    lost.PlayerDeadwood = 20;
    save.RoundScores = {won, won, lost, RoundScore()}; // 80 to 20, one draw
    // Dealing keeps the scores already in the record, so the four earlier rounds still count.
    table.Deal(PlayerKnockingAt3, OpponentWithHearts, "", "", 0);
    save.AttackerIndex = 0;
    save.Knocking = true;
    save.RoundScores.emplace_back();
    table.Manager.TryLayoff();
    table.Manager.CompleteRound();

    EXPECT_TRUE(save.IsGameFinished());
    EXPECT_EQ(table.Manager.GetRoundsWon(), 3);
    EXPECT_EQ(table.Manager.GetRoundsLost(), 1);
    const GameResult& result = save.GameResult;
    // This round adds 17 to the earlier 80. Three rounds won at 25 each make 75, the draw earns
    // nothing, and only the winner gets the 100, so the total is 97 + 75 + 100 = 272.
    EXPECT_EQ(result.PlayerGameScore, 97);
    EXPECT_EQ(result.OpponentGameScore, 20);
    EXPECT_EQ(result.PlayerBoxBonus, 75);
    EXPECT_EQ(result.OpponentBoxBonus, 25);
    EXPECT_EQ(result.PlayerGameBonus, 100);
    EXPECT_EQ(result.OpponentGameBonus, 0);
    EXPECT_EQ(result.PlayerTotalScore(), 272);
    // The statistics come first, for the round. The other two are told only because the game is
    // finished as well.
    EXPECT_EQ(listeners.Calls, (std::vector<std::string>{"statistics", "analytics", "levels"}));
}

TEST_F(Round, TheOpponentWinningTheGameGetsTheGameBonus) {
    GameSave& save = table.Save();
    save.WinningScore = 10;
    Ended("AS AD AC 4S 5S 6S 8H 3D 3C 9D", "5H 6H 7H 2C 2D 2S JC QC KC 10C", 1);
    save.WentGin = true;
    // TryLayoff is left out, as a gin allows no layoffs. The 48 points pass the winning score of
    // 10 at once.
    table.Manager.CompleteRound();
    EXPECT_EQ(save.GameResult.OpponentGameScore, 48);
    EXPECT_EQ(save.GameResult.OpponentBoxBonus, 25);
    EXPECT_EQ(save.GameResult.OpponentGameBonus, 100);
    EXPECT_EQ(save.GameResult.PlayerGameBonus, 0);
}

TEST_F(Round, RoundScoreQueries) {
    // Must exist before the query for round 3, whose warning it is to capture.
    Engine::LogCapture log(false);
    EXPECT_EQ(table.Manager.GetLastRoundScore(), nullptr);
    EXPECT_THROW(table.Manager.CompleteRound(), std::logic_error);
    table.Save().RoundScores.resize(2);
    EXPECT_EQ(table.Manager.GetLastRoundScore(), &table.Save().RoundScores[1]);
    // Round numbers start at 1, so round 1 is entry 0. Number 3 lies past the two entries and
    // gives null and a warning instead of throwing.
    EXPECT_EQ(table.Manager.GetRoundScore(1), &table.Save().RoundScores[0]);
    EXPECT_EQ(table.Manager.GetRoundScore(3), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Round score for round number 3 is not defined"));

    GameContext empty;
    // Without a record or a repository these queries still answer, with null, zero or false, so a
    // caller need not check for a game first.
    GameManager manager(table.Calculator, nullptr, empty, table.Settings);
    EXPECT_EQ(manager.GetLastRoundScore(), nullptr);
    EXPECT_EQ(manager.GetRoundsWon(), 0);
    EXPECT_EQ(manager.GetRoundsLost(), 0);
    EXPECT_FALSE(manager.HasActiveGame());
}

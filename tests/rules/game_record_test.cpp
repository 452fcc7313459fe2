#include <gtest/gtest.h>

#include "common/JsonRecord.h"
#include "rules/GameContext.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "rules/RoundScore.h"

#include "rules/game_fixture.h"

using namespace CorvaneLab;
using namespace CorvaneLab::GameTest;

namespace {

// One row of the scoring table: the inputs, the setting that decides whether a round ended by the
// stock minimum is a draw, and the three results expected from them. The name is printed when a
// check fails.
struct ScoreCase {
    const char* Name;
    RoundScore Score;
    bool DrawAtStockMinimum;
    int Player;
    int Opponent;
    RoundResultTypes Result;
};

// Deadwood comes first, then bonuses, with the player before the opponent in each pair. The bonus
// type is left at its default.
RoundScore Score(int playerDeadwood, int opponentDeadwood, int playerBonus = 0, int opponentBonus = 0,
                 bool noMoreCards = false) {
    RoundScore score;
    score.PlayerDeadwood = playerDeadwood;
    score.OpponentDeadwood = opponentDeadwood;
    score.PlayerBonus = playerBonus;
    score.OpponentBonus = opponentBonus;
    score.NoMoreCards = noMoreCards;
    return score;
}

} // namespace

TEST(GameRecord, RoundScoresFollowTheTableOfRoundEndings) {
    // A side scores its bonus plus the other side's deadwood minus its own, and never less than
    // zero. The undercut gives the opponent 25 + 8 - 5 = 28, and the big gin 50 + 12 - 0 = 62. In
    // the last row the player's sum is 25 + 2 - 30 = -3, which becomes 0, while the opponent's
    // lead of 28 is cancelled by the player's bonus, so the round is a draw.
    const ScoreCase cases[] = {
        {"knock won", Score(5, 20), true, 15, 0, RoundResultTypes::PlayerWon},
        {"knock with equal deadwood", Score(4, 4), true, 0, 0, RoundResultTypes::Draw},
        {"undercut of the player's knock", Score(8, 5, 0, 25), true, 0, 28, RoundResultTypes::PlayerLost},
        {"player's gin", Score(0, 30, 25, 0), true, 55, 0, RoundResultTypes::PlayerWon},
        {"opponent's big gin", Score(12, 0, 0, 50), true, 0, 62, RoundResultTypes::PlayerLost},
        {"stock minimum scores nothing", Score(3, 40, 0, 0, true), true, 0, 0, RoundResultTypes::Draw},
        {"stock minimum without the draw rule", Score(3, 40, 0, 0, true), false, 37, 0, RoundResultTypes::PlayerWon},
        {"stock minimum, opponent lower", Score(22, 9, 0, 0, true), false, 0, 13, RoundResultTypes::PlayerLost},
        {"empty score", RoundScore(), true, 0, 0, RoundResultTypes::Draw},
        // A bonus to one side zeroes the other side's points even if its deadwood is lower.
        {"bonus beats lower deadwood", Score(30, 2, 25, 0), true, 0, 0, RoundResultTypes::Draw},
    };
    for (const ScoreCase& c : cases) {
        GameSettings settings;
        // The settings are passed to each query, so the rows do not depend on the settings active
        // for the whole process.
        settings.DrawWhenMinCardsInStock = c.DrawAtStockMinimum;
        EXPECT_EQ(c.Score.GetPlayerScore(settings), c.Player) << c.Name;
        EXPECT_EQ(c.Score.GetOpponentScore(settings), c.Opponent) << c.Name;
        EXPECT_EQ(c.Score.GetRoundResultType(settings), c.Result) << c.Name;
    }
}

TEST(GameRecord, ScoresWithoutSettingsUseTheActiveSettings) {
    // The active settings are shared by the whole process, so a copy is kept and put back at the
    // end. The checks in between use EXPECT, which continues after a failure, so the restoring
    // line is still reached.
    const GameSettings saved = GameSettings::Active();
    const RoundScore score = Score(3, 40, 0, 0, true);
    EXPECT_EQ(score.GetPlayerScore(), 0);
    GameSettings noDraw;
    noDraw.DrawWhenMinCardsInStock = false;
    GameSettings::SetActive(noDraw);
    // The same score object now gives 40 - 3 = 37, which shows that the settings are looked up at
    // the time of the call and not when the score is made.
    EXPECT_EQ(score.GetPlayerScore(), 37);
    GameSettings::SetActive(saved);
}

TEST(GameRecord, GameIsFinishedExactlyAtTheWinningScoreOrWhenAbandoned) {
    GameSettings settings;
    GameSave save;
    save.WinningScore = 100;
    // 60 + 39 = 99 is one point short. The single point added below reaches 100 exactly, and
    // reaching the score is enough.
    save.RoundScores = {Score(0, 60), Score(0, 39)};
    EXPECT_EQ(save.PlayerScore(settings), 99);
    EXPECT_FALSE(save.IsGameFinished(settings));
    save.RoundScores.push_back(Score(0, 1));
    EXPECT_EQ(save.PlayerScore(settings), 100);
    EXPECT_TRUE(save.IsGameFinished(settings));

    GameSave opponent;
    opponent.WinningScore = 50;
    // The player is left with 50 points of deadwood against none, so the opponent earns exactly
    // the 50 it needs.
    opponent.RoundScores = {Score(50, 0)};
    EXPECT_EQ(opponent.OpponentScore(settings), 50);
    EXPECT_TRUE(opponent.IsGameFinished(settings));

    GameSave abandoned;
    abandoned.WinningScore = 100;
    // Without any rounds both totals are 0, below the 100 needed, so only the abandoned flag can
    // end this game.
    EXPECT_FALSE(abandoned.IsGameFinished(settings));
    abandoned.GameAbandoned = true;
    EXPECT_TRUE(abandoned.IsGameFinished(settings));
}

TEST(GameRecord, ResetClearsTheRoundAndKeepsTheGame) {
    GameSave save;
    save.Hands = {Hand(), Hand()};
    save.Hands[0].Push(C("5H"), CardLocations::Stock);
    // The first argument holds the melds and the second the deadwood. The split is set by hand
    // here so that Reset has something to clear.
    save.Hands[0].SetMelds({}, {C("5H")});
    save.StockPile = Cards("2C 3C");
    save.DiscardPile = Cards("KD");
    save.RoundNumber = 3;
    save.TurnNumber = 7;
    save.CurrentPlayerIndex = 1;
    // Setting all six flags at once ensures that a flag Reset forgets shows up in the combined
    // check below.
    save.FirstCardTaken = save.Knocking = save.WentGin = save.WentBigGin = save.NoMoreCards = save.Undercut = true;
    save.PassedTimes = 2;
    save.DealerIndex = 1;
    save.AttackerIndex = 1;
    save.WinningScore = 250;
    save.AILevel = 4;
    save.RoundScores = {Score(1, 2)};
    save.GameResult.PlayerGameScore = 9;

    save.Reset();
    // The hands are emptied but not removed, so code that indexes side 0 or 1 stays valid after a
    // reset.
    EXPECT_EQ(save.Hands.size(), 2u);
    EXPECT_TRUE(save.Hands[0].CardInfos.empty());
    EXPECT_TRUE(save.Hands[0].Deadwood.empty());
    EXPECT_TRUE(save.StockPile.empty());
    EXPECT_TRUE(save.DiscardPile.empty());
    EXPECT_FALSE(save.FirstCardTaken || save.Knocking || save.WentGin || save.WentBigGin || save.NoMoreCards ||
                 save.Undercut);
    EXPECT_EQ(save.PassedTimes, 0);
    EXPECT_EQ(save.TurnNumber, 0);
    EXPECT_EQ(save.RoundNumber, 3);
    // The turn, dealer and attacker indexes survive the reset, so code that starts a new round has
    // to set those it needs.
    EXPECT_EQ(save.CurrentPlayerIndex, 1);
    EXPECT_EQ(save.DealerIndex, 1);
    EXPECT_EQ(save.AttackerIndex, 1);
    EXPECT_EQ(save.DefenderIndex(), 0);
    EXPECT_EQ(save.WinningScore, 250);
    EXPECT_EQ(save.AILevel, 4);
    EXPECT_EQ(save.RoundScores.size(), 1u);
    EXPECT_EQ(save.GameResult.PlayerGameScore, 9);
}

TEST(GameRecord, TotalScoresAddBoxAndGameBonuses) {
    GameResult result;
    result.PlayerGameScore = 104;
    result.PlayerBoxBonus = 75;
    result.PlayerGameBonus = 100;
    result.OpponentGameScore = 40;
    result.OpponentBoxBonus = 25;
    // 104 + 75 + 100 = 279. The opponent's game bonus was never set and counts as 0, giving 40 +
    // 25 = 65.
    EXPECT_EQ(result.PlayerTotalScore(), 279);
    EXPECT_EQ(result.OpponentTotalScore(), 65);
}

TEST(GameRecord, ContextViewsFollowTheCurrentRecord) {
    GameContext context;
    EXPECT_TRUE(context.LoadFromSave);
    EXPECT_EQ(context.GameSave(), nullptr);
    // Having no record counts as finished, so this query may be made at any time. Asking for a
    // hand has nothing to refer to and throws.
    EXPECT_TRUE(context.IsGameFinished());
    EXPECT_THROW(context.CurrentHand(), std::logic_error);

    context.LocalGameProgress = std::make_unique<GameSave>();
    context.LocalGameProgress->Hands = {Hand(), Hand()};
    context.LocalGameProgress->Hands[0].Push(C("AS"), CardLocations::Stock);
    context.LocalGameProgress->Hands[1].Push(C("KD"), CardLocations::Stock);
    context.LocalGameProgress->WinningScore = 100;
    // Side 0 is the player and side 1 the opponent. Index 1 therefore makes it the opponent's
    // turn, while dealer 0 is the player.
    context.LocalGameProgress->CurrentPlayerIndex = 1;
    context.LocalGameProgress->DealerIndex = 0;
    EXPECT_FALSE(context.IsGameFinished());
    EXPECT_TRUE(context.IsOpponentsTurn());
    EXPECT_TRUE(context.IsPlayerDealer());
    // During the opponent's turn the opposite hand is the player's.
    EXPECT_EQ(&context.OppositeHand(), &context.PlayerHand());
    // Addresses are compared, not contents, so the views must refer to the record's own hands; a
    // change made through a copy would be lost.
    EXPECT_EQ(&context.CurrentHand(), &context.OpponentHand());

    // Switching the flag switches every view to the online record at once.
    context.MultiplayerGameProgress = std::make_unique<GameSave>();
    context.MultiplayerGameProgress->Hands = {Hand(), Hand()};
    context.MultiplayerGameProgress->RoundNumber = 5;
    context.MultiplayerGame = true;
    EXPECT_EQ(context.GameSave(), context.MultiplayerGameProgress.get());
    EXPECT_EQ(context.RoundNumber(), 5);
    // The turn index of the online record still has its starting value 0, so it is the player's
    // turn here although the local record says otherwise.
    EXPECT_TRUE(context.IsPlayersTurn());
    EXPECT_EQ(&context.OppositeHand(), &context.OpponentHand());
    EXPECT_TRUE(context.IsGameFinished()); // winning score 0 is reached at once
}

TEST(GameRecord, JsonKeepsTheFieldOrderAndRoundTrips) {
    GameSave save;
    save.Hands = {Hand(), Hand()};
    save.Hands[0].Push(C("7C"), CardLocations::Stock);
    save.Hands[0].Push(C("KH"), CardLocations::Discard);
    // Each card gets a different source, so the text shows all three values: none is 0, stock is 1
    // and the discard pile is 2.
    save.Hands[1].Push(C("AS"), CardLocations::None);
    save.StockPile = Cards("2D 3D");
    save.DiscardPile = Cards("10S");
    save.RoundNumber = 2;
    save.TurnNumber = 5;
    save.CurrentPlayerIndex = 1;
    save.FirstCardTaken = true;
    save.PassedTimes = 1;
    save.DealerIndex = 1;
    save.AttackerIndex = 0;
    save.Knocking = true;
    save.WinningScore = 100;
    save.AILevel = 3;
    save.RoundScores = {Score(4, 20), RoundScore()};
    // Only the first score gets a bonus type. The second stays at its defaults and shows that a
    // field is written even when it is zero or false.
    save.RoundScores[0].BonusType = RoundBonusTypes::Undercut;
    save.GameResult.BestScore = true;
    save.GameId = "0a0b0c0d0e0f1011";
    save.Deal.Round = 2;
    save.Deal.Commitment = "c0ffee";
    save.Deal.Salt = "5a17";
    save.Deal.Deck = "Ac 2d";

    // The literals join into one line without spaces. Comparing whole texts pins down the names,
    // the order and the numeric values of the enums, so renaming or moving a field or renumbering
    // an enum breaks this test.
    const std::string expected =
        R"({"Hands":[{"CardInfos":[{"Card":{"CardSuit":2,"CardType":7},"Source":1},)"
        R"({"Card":{"CardSuit":3,"CardType":13},"Source":2}]},{"CardInfos":[{"Card":{"CardSuit":4,"CardType":1},"Source":0}]}],)"
        R"("StockPile":[{"CardSuit":1,"CardType":2},{"CardSuit":1,"CardType":3}],)"
        R"("DiscardPile":[{"CardSuit":4,"CardType":10}],)"
        R"("RoundNumber":2,"TurnNumber":5,"CurrentPlayerIndex":1,"FirstCardTaken":true,"PassedTimes":1,)"
        R"("DealerIndex":1,"AttackerIndex":0,"Knocking":true,"WentGin":false,"WentBigGin":false,)"
        R"("NoMoreCards":false,"Undercut":false,"WinningScore":100,"GameAbandoned":false,"AILevel":3,)"
        R"("RoundScores":[{"PlayerDeadwood":4,"OpponentDeadwood":20,"BonusType":3,"PlayerBonus":0,"OpponentBonus":0,"NoMoreCards":false},)"
        R"({"PlayerDeadwood":0,"OpponentDeadwood":0,"BonusType":0,"PlayerBonus":0,"OpponentBonus":0,"NoMoreCards":false}],)"
        R"("GameResult":{"PlayerGameScore":0,"OpponentGameScore":0,"PlayerBoxBonus":0,"OpponentBoxBonus":0,)"
        R"("PlayerGameBonus":0,"OpponentGameBonus":0,"BestScore":true},"GameId":"0a0b0c0d0e0f1011",)"
        R"("Deal":{"Round":2,"Commitment":"c0ffee","Salt":"5a17","Deck":"Ac 2d","Scripted":false,"Revealed":false}})";
    const Json::Value json = Json::ToValue(save);
    EXPECT_EQ(json.dump(), expected);

    GameSave back;
    // Reading starts from the expected text, not from the value just written, so a mistake shared
    // by the writer and the reader cannot cancel itself out.
    Json::FromValue(Json::Value::parse(expected), back);
    EXPECT_EQ(Json::ToValue(back).dump(), expected);
    // Comparing the objects as well catches a field that was read wrongly, independently of how it
    // is written again.
    EXPECT_EQ(back.Hands[0].CardInfos, save.Hands[0].CardInfos);
    EXPECT_EQ(back.RoundScores, save.RoundScores);
    EXPECT_EQ(back.GameResult, save.GameResult);
    EXPECT_EQ(back.Deal, save.Deal);
    // The text holds neither melds nor deadwood, so a record read back has none until its hands
    // are split again.
    EXPECT_TRUE(back.Hands[0].Melds.empty());
}

#pragma once
#include <cstdint>
#include <vector>

#include <string>

#include "common/JsonRecord.h"
#include "rules/Card.h"
#include "rules/DealRecord.h"
#include "rules/GameResult.h"
#include "rules/Hand.h"
#include "rules/RoundScore.h"

namespace CorvaneLab {

class GameSettings;

// The record of one game in progress; the single-player one is saved as JSON with its fields in this
// order. Sides are indices: 0 the player, 1 the computer opponent.
class GameSave {
public:
    std::vector<Hand> Hands;           // exactly two once the game is created: player, opponent
    std::vector<Card> StockPile;       // top card last
    std::vector<Card> DiscardPile;     // the upcard last
    std::int32_t RoundNumber = 0;      // 1 for the first round
    std::int32_t TurnNumber = 0;       // turns begun in the round; advanced by the game flow
    std::int32_t CurrentPlayerIndex = 0;
    bool FirstCardTaken = false;       // a card was taken from the discard pile: the upcard phase is over
    std::int32_t PassedTimes = 0;      // passes on the upcard this round
    std::int32_t DealerIndex = 0;
    std::int32_t AttackerIndex = 0;    // who made the round's call; kept from the last round otherwise
    bool Knocking = false;
    bool WentGin = false;
    bool WentBigGin = false;
    bool NoMoreCards = false;          // the round ended at the stock minimum
    bool Undercut = false;
    std::int32_t WinningScore = 0;
    bool GameAbandoned = false;        // abandoned for a new game: counts as finished
    std::int32_t AILevel = 0;          // the computer level this game plays at
    std::vector<RoundScore> RoundScores; // one per round, the last for the current round
    CorvaneLab::GameResult GameResult;
    std::string GameId;                // names the game in the deal journal (16 hex digits)
    DealRecord Deal;                   // the commitment to the current (or last) round's deal

    std::int32_t DefenderIndex() const { return (AttackerIndex + 1) % 2; }
    // Game points, summed from the round scores on every read. The forms without settings use
    // GameSettings::Active().
    std::int32_t PlayerScore() const;
    std::int32_t OpponentScore() const;
    bool IsGameFinished() const;
    std::int32_t PlayerScore(const GameSettings& settings) const;
    std::int32_t OpponentScore(const GameSettings& settings) const;
    bool IsGameFinished(const GameSettings& settings) const;

    // Clears hands, piles and round flags for a new round; round number, dealer, attacker, winning
    // score, level, round scores and result stay.
    void Reset();
};

GIN_JSON_RECORD(GameSave, Hands, StockPile, DiscardPile, RoundNumber, TurnNumber, CurrentPlayerIndex, FirstCardTaken,
                PassedTimes, DealerIndex, AttackerIndex, Knocking, WentGin, WentBigGin, NoMoreCards, Undercut,
                WinningScore, GameAbandoned, AILevel, RoundScores, GameResult, GameId, Deal)

} // namespace CorvaneLab

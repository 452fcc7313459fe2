/*
 * Adds up game points from the round scores, decides from them whether the game is over, and
 * empties the table for the next round. The totals are not stored, so they can shift with the
 * settings passed in, even for rounds already played.
 */
#include "rules/GameSave.h"

#include "rules/GameSettings.h"

namespace CorvaneLab {

std::int32_t GameSave::PlayerScore(const GameSettings& settings) const {
    std::int32_t sum = 0;
    for (const RoundScore& score : RoundScores) sum += score.GetPlayerScore(settings);
    return sum;
}

std::int32_t GameSave::OpponentScore(const GameSettings& settings) const {
    std::int32_t sum = 0;
    for (const RoundScore& score : RoundScores) sum += score.GetOpponentScore(settings);
    return sum;
}

bool GameSave::IsGameFinished(const GameSettings& settings) const {
    // WinningScore must be set first: at its default of 0, two totals of 0 already count as
    // finished.
    return PlayerScore(settings) >= WinningScore || OpponentScore(settings) >= WinningScore || GameAbandoned;
}

std::int32_t GameSave::PlayerScore() const { return PlayerScore(GameSettings::Active()); }
std::int32_t GameSave::OpponentScore() const { return OpponentScore(GameSettings::Active()); }
bool GameSave::IsGameFinished() const { return IsGameFinished(GameSettings::Active()); }

void GameSave::Reset() {
    for (Hand& hand : Hands) {
        hand.Reset();
        // Hand::Reset leaves CardInfos alone, so the cards need clearing separately.
        hand.CardInfos.clear();
    }
    StockPile.clear();
    DiscardPile.clear();
    FirstCardTaken = false;
    Knocking = false;
    WentGin = false;
    WentBigGin = false;
    NoMoreCards = false;
    Undercut = false;
    PassedTimes = 0;
    TurnNumber = 0;
}

} // namespace CorvaneLab

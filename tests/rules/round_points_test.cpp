// The one scoring rule: what the computer player's search reckons for a call is what the round's
// score gives the two sides once the rules engine has awarded the round's bonus.
#include <gtest/gtest.h>

#include "rules/GameSettings.h"
#include "rules/RoundPoints.h"
#include "rules/RoundScore.h"

namespace CorvaneLab {
namespace {

// The score the rules engine keeps for a call by the player with these deadwoods (the opponent's after
// its layoffs).
RoundScore PlayersCall(const GameSettings& settings, int callerDeadwood, int defenderDeadwood) {
    const bool gin = callerDeadwood == 0;
    const RoundPoints::Award award = RoundPoints::ForRoundEnd(
        settings, false, gin, !gin && RoundPoints::IsUndercut(callerDeadwood, defenderDeadwood));
    RoundScore score;
    score.PlayerDeadwood = callerDeadwood;
    score.OpponentDeadwood = defenderDeadwood;
    score.BonusType = award.BonusType;
    score.PlayerBonus = award.CallerBonus;
    score.OpponentBonus = award.DefenderBonus;
    return score;
}

TEST(RoundPointsTest, CallsScoreTheDeadwoodDifferenceAndTheirBonus) {
    const GameSettings settings;  // gin 25, big gin 50, undercut 25
    const struct {
        const char* Name;
        int Caller, Defender, Net;
    } cases[] = {
        {"knock", 6, 20, 14},      {"knock at equal deadwood", 7, 7, 0}, {"undercut", 9, 4, -30},
        {"undercut at zero", 3, 0, -28}, {"gin", 0, 31, 56},           {"gin on a gin", 0, 0, 25},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundPoints::CallerNet(settings, c.Caller, c.Defender), c.Net) << c.Name;

    const RoundPoints::Award bigGin = RoundPoints::ForRoundEnd(settings, true, true, false);
    EXPECT_EQ(bigGin.BonusType, RoundBonusTypes::BigGin);
    EXPECT_EQ(bigGin.CallerBonus, 50);
    EXPECT_EQ(bigGin.DefenderBonus, 0);
}

TEST(RoundPointsTest, TheSearchsNetIsTheRoundScoresDifferenceForAnyRewards) {
    GameSettings settings;
    settings.DrawWhenMinCardsInStock = false;
    for (const int reward : {0, 10, 25}) {
        settings.GinReward = reward;
        settings.UndercutReward = reward + 5;
        for (int caller = 0; caller <= 10; ++caller) {
            for (int defender = 0; defender <= 40; ++defender) {
                const RoundScore score = PlayersCall(settings, caller, defender);
                EXPECT_EQ(RoundPoints::CallerNet(settings, caller, defender),
                          score.GetPlayerScore(settings) - score.GetOpponentScore(settings))
                    << "reward " << reward << ", caller " << caller << ", defender " << defender;
                EXPECT_TRUE(score.GetPlayerScore(settings) == 0 || score.GetOpponentScore(settings) == 0)
                    << "only the winner scores";
            }
        }
    }
}

} // namespace
} // namespace CorvaneLab

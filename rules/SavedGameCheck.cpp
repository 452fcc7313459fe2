#include "rules/SavedGameCheck.h"

#include <bitset>

#include "rules/DealCommitment.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"

namespace CorvaneLab {
namespace {
constexpr int DeckSize = 52;
}

std::string SavedGameCheck::Check(const GameSave& save, const GameSettings& settings) {
    if (save.Hands.size() != 2) return "the record has " + std::to_string(save.Hands.size()) + " hands, not 2";
    std::bitset<DeckSize> seen;
    int count = 0;
    std::string problem;
    auto add = [&](const Card& card, const char* where) {
        if (!problem.empty()) return;
        if (!card.IsDefined()) {
            problem = std::string("an undefined card in ") + where;
            return;
        }
        const int index = (static_cast<int>(card.CardSuit) - 1) * 13 + (static_cast<int>(card.CardType) - 1);
        if (seen.test(index)) {
            problem = "the card " + card.ToString() + " is held twice (again in " + where + ")";
            return;
        }
        seen.set(index);
        ++count;
    };
    for (const CardInfo& info : save.Hands[0].CardInfos) add(info.Card, "the player's hand");
    for (const CardInfo& info : save.Hands[1].CardInfos) add(info.Card, "the opponent's hand");
    for (const Card& card : save.StockPile) add(card, "the stock");
    for (const Card& card : save.DiscardPile) add(card, "the discard pile");
    if (!problem.empty()) return problem;
    if (count != DeckSize) return "the hands and piles hold " + std::to_string(count) + " cards, not 52";
    if (const std::string order = DealCommitment::CheckStockFollowsDeck(save); !order.empty())
        return "the deal left its committed order: " + order;

    if (static_cast<int>(save.RoundScores.size()) != save.RoundNumber)
        return "round " + std::to_string(save.RoundNumber) + " has " + std::to_string(save.RoundScores.size()) +
               " round scores";
    const GameResult& result = save.GameResult;
    const bool hasResult = !(result == CorvaneLab::GameResult{});
    if (hasResult && !save.GameAbandoned) {
        if (result.PlayerGameScore != save.PlayerScore(settings))
            return "the player's game score " + std::to_string(result.PlayerGameScore) +
                   " is not the sum of the round scores " + std::to_string(save.PlayerScore(settings));
        if (result.OpponentGameScore != save.OpponentScore(settings))
            return "the opponent's game score " + std::to_string(result.OpponentGameScore) +
                   " is not the sum of the round scores " + std::to_string(save.OpponentScore(settings));
    }
    if (hasResult && !save.IsGameFinished(settings)) return "a game result was recorded before the game finished";
    return {};
}

} // namespace CorvaneLab

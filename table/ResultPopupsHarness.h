#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/platform/MemoryPreferenceStore.h"
#include "rules/PredefinedCardSet.h"
#include "rules/RoundScore.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "storage/StatisticsTracker.h"
#include "table/TableHarness.h"

namespace CorvaneLab {

// Whole games made by the rules engine for the result popups' tools and tests: rounds dealt from fixed
// hands and ended by a chosen call, laid off and scored, and the statistics that mark a best score
// (kept in memory, never in the player's store).
class ResultPopupsHarness {
public:
    enum class RoundEnd : int { Knock = 0, Gin = 1, BigGin = 2, NoMoreCards = 3 };

    ResultPopupsHarness();

    // A new single-player record playing to `winningScore`; no round dealt yet.
    void NewGame(int winningScore);
    // The next round of the record: the given hands (gaps filled at random) and the call that ends it,
    // then layoffs (after a knock), scoring and the statistics. Returns the round's score.
    const RoundScore& PlayRound(const PredefinedCardSet& cards, int attackerIndex, RoundEnd end);

    // Cards written as "5H 6H 7H 10C AS KD".
    static std::vector<Card> Cards(std::string_view text);
    static PredefinedCardSet Deal(std::string_view playerCards, std::string_view opponentCards);

    TableHarness Table;
    Engine::MemoryPreferenceStore Store;
    PlayerPrefsGameStorage Storage{Store};
    std::unique_ptr<StatisticsTracker> Statistics;
};

} // namespace CorvaneLab

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/GameResult.h"
#include "rules/GameSave.h"
#include "rules/Hand.h"

namespace CorvaneLab {


// The run-time view of the current game. Two records, the one against the computer (the only one
// saved) and the online one; every derived property reads the current record, so switching
// MultiplayerGame switches every view at once.
class GameContext {
public:
    static constexpr std::int32_t PlayerIndex = 0;
    static constexpr std::int32_t OpponentIndex = 1;

    bool MultiplayerGame = false;
    std::optional<std::string> CurrentGameTierId; // the tier of the current online game
    std::int32_t MultiplayerPointsDifference = 0;
    bool AutoMoving = false;                   // the turn timer of online play is moving for the player
    bool WasAfk = false;
    std::unique_ptr<CorvaneLab::GameSave> LocalGameProgress;
    std::unique_ptr<CorvaneLab::GameSave> MultiplayerGameProgress;
    bool LoadFromSave = true;                  // the next launch tries to resume the saved game
    bool Busy = false;                         // an action is being carried out (see BusyScope)
    std::uint64_t BusyHolder = 0;              // the latest BusyScope, which alone clears Busy

    // The current record, or none.
    CorvaneLab::GameSave* GameSave() const {
        return MultiplayerGame ? MultiplayerGameProgress.get() : LocalGameProgress.get();
    }

    // The hand views require a current record with its two hands.
    Hand& PlayerHand() const { return Record().Hands.at(PlayerIndex); }
    Hand& OpponentHand() const { return Record().Hands.at(OpponentIndex); }
    Hand& CurrentHand() const { return Record().Hands.at(Record().CurrentPlayerIndex); }
    Hand& OppositeHand() const { return Record().CurrentPlayerIndex != PlayerIndex ? PlayerHand() : OpponentHand(); }
    std::vector<Card>& StockPile() const { return Record().StockPile; }
    std::vector<Card>& DiscardPile() const { return Record().DiscardPile; }
    std::int32_t RoundNumber() const { return Record().RoundNumber; }

    bool IsPlayerDealer() const { return Record().DealerIndex == PlayerIndex; }
    bool IsOpponentDealer() const { return Record().DealerIndex == OpponentIndex; }
    bool IsPlayersTurn() const { return Record().CurrentPlayerIndex == PlayerIndex; }
    bool IsOpponentsTurn() const { return Record().CurrentPlayerIndex == OpponentIndex; }
    bool IsPlayersCall() const { return Record().AttackerIndex == PlayerIndex; }
    std::int32_t PlayerScore() const { return Record().PlayerScore(); }
    std::int32_t OpponentScore() const { return Record().OpponentScore(); }
    // True when there is no current record.
    bool IsGameFinished() const {
        const CorvaneLab::GameSave* save = GameSave();
        return save == nullptr || save->IsGameFinished();
    }
    CorvaneLab::GameResult& GameResult() const { return Record().GameResult; }

private:
    // Reading a view without a current record is a programming fault.
    CorvaneLab::GameSave& Record() const;
};

} // namespace CorvaneLab

#pragma once
// A saved game of exactly the given hands, stored as a save would store it, for tests of what a
// launch makes of it.
#include <algorithm>
#include <string>

#include "engine/platform/IPreferenceStore.h"
#include "rules/game_fixture.h"
#include "storage/GameRepository.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace CorvaneLab::FlowTest {

struct Crafted {
    const char* Player;
    const char* Opponent;
    StateNames State;
    int CurrentPlayer = 0;
    int Stock = 2;  // cards left in the stock; the rest of the deck is on the discard pile
    bool Knocking = false;
    bool NoMoreCards = false;
};

// A round-1 record of these hands (cards from the stock), the rest of the deck in the piles; returns
// the stored text.
inline std::string StoreCrafted(Engine::IPreferenceStore& store, const Crafted& crafted) {
    GameSave save;
    save.Hands.resize(2);
    std::vector<Card> held;
    for (const Card& card : GameTest::Cards(crafted.Player)) {
        save.Hands[0].Push(card, CardLocations::Stock);
        held.push_back(card);
    }
    for (const Card& card : GameTest::Cards(crafted.Opponent)) {
        save.Hands[1].Push(card, CardLocations::Stock);
        held.push_back(card);
    }
    for (const Card& card : GameTest::FullDeck()) {
        if (std::find(held.begin(), held.end(), card) != held.end()) continue;
        if (static_cast<int>(save.StockPile.size()) < crafted.Stock) save.StockPile.push_back(card);
        else save.DiscardPile.push_back(card);
    }
    save.RoundNumber = 1;
    save.TurnNumber = 30;
    save.CurrentPlayerIndex = crafted.CurrentPlayer;
    save.FirstCardTaken = true;
    save.DealerIndex = 1;
    save.Knocking = crafted.Knocking;
    save.AttackerIndex = crafted.CurrentPlayer;
    save.NoMoreCards = crafted.NoMoreCards;
    save.WinningScore = 100;
    save.RoundScores.emplace_back();
    PlayerPrefsGameStorage storage(store);
    GameRepository repository(storage);
    repository.SetGameSave(save);
    repository.SaveLastState(crafted.State);
    return store.GetString(GameRepository::GameSaveKey, "");
}

} // namespace CorvaneLab::FlowTest

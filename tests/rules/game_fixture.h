/*
 * Gives the rules tests a ready game record with a real manager, and a short text notation for
 * cards. C and Cards turn text into cards, while Text turns cards back into a line that a test can
 * compare in one step. Table owns the store, the context, the settings and the manager; Deal puts
 * a chosen position into the record and splits both hands, after which a test calls the manager
 * and reads the result through Save().
 */
#pragma once
// A table for tests of the rules engine (and, in tests/ai, the legal-move checks): a context with one
// record and the rules engine over an in-memory store, and card lists written as text ("10H 7C AS").
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/MemoryPreferenceStore.h"
#include "rules/Card.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSettings.h"
#include "rules/MeldCalculator.h"
#include "storage/GameRepository.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace CorvaneLab::GameTest {

// "10H", "AS", "KD", "7C".
inline Card C(std::string_view text) {
    // The shortest valid text is one rank character and one suit character, so "H" alone is
    // rejected.
    if (text.size() < 2) throw std::invalid_argument("bad card text");
    const char suitChar = text.back();
    // The suit is the last character and the rest is the rank, which lets "10H" split into "10"
    // and "H".
    const std::string_view rank = text.substr(0, text.size() - 1);
    CardSuit suit = CardSuit::None;
    switch (suitChar) {
    case 'D': suit = CardSuit::Diamonds; break;
    case 'C': suit = CardSuit::Clubs; break;
    case 'H': suit = CardSuit::Hearts; break;
    case 'S': suit = CardSuit::Spades; break;
    default: throw std::invalid_argument("bad suit in card text");
    }
    // The ace is low at 1 and the king is 13. Ranks other than the four letters go through
    // std::stoi, which throws if the text does not begin with a number.
    int value = 0;
    if (rank == "A") value = 1;
    else if (rank == "J") value = 11;
    else if (rank == "Q") value = 12;
    else if (rank == "K") value = 13;
    else value = std::stoi(std::string(rank));
    return Card(suit, static_cast<CardType>(value));
}

inline std::vector<Card> Cards(std::string_view text) {
    std::vector<Card> cards;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(' ', start);
        // Without a further space the count is npos, and substr then runs to the end of the text.
        const std::string_view token = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Repeated spaces yield empty tokens, which are skipped; an empty text yields an empty
        // list.
        if (!token.empty()) cards.push_back(C(token));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return cards;
}

inline std::string Text(const std::vector<Card>& cards) {
    std::string text;
    for (const Card& card : cards) {
        if (!text.empty()) text += ' ';
        text += card.ToString();
    }
    return text;
}

inline std::vector<Card> FullDeck() {
    std::vector<Card> deck;
    for (CardSuit suit : GameManager::CardSuits)
        for (CardType type : GameManager::CardTypes) deck.emplace_back(suit, type);
    return deck;
}

// The order of the members matters, because they are built from top to bottom: the storage takes
// the store, the repository takes the storage, and the manager takes the calculator, repository,
// context and settings declared above it.
class Table {
public:
    Engine::MemoryPreferenceStore Store;
    PlayerPrefsGameStorage Storage{Store};
    GameRepository Repository{Storage};
    MeldCalculator Calculator;
    GameSettings Settings;
    GameContext Context;
    GameManager Manager{Calculator, &Repository, Context, Settings};

    // Save() dereferences the context's current record, so one must exist before a test can use
    // the table.
    Table() { Context.LocalGameProgress = Manager.CreateNewGameSave(false); }

    GameSave& Save() { return *Context.GameSave(); }

    // Deals exactly these cards (source Stock) and splits both hands; the side on turn is `current`.
    void Deal(std::string_view player, std::string_view opponent, std::string_view stock = "",
              std::string_view discard = "", int current = 0) {
        GameSave& save = Save();
        // Reset clears cards, flags and counters but keeps the winning score, the dealer, the
        // attacker and earlier round scores, so a test may set those before dealing.
        save.Reset();
        for (const Card& card : Cards(player)) save.Hands[0].Push(card, CardLocations::Stock);
        for (const Card& card : Cards(opponent)) save.Hands[1].Push(card, CardLocations::Stock);
        // The last card written is the top of the pile: after "4S 5S" the next card drawn is 5♠.
        save.StockPile = Cards(stock);
        save.DiscardPile = Cards(discard);
        save.CurrentPlayerIndex = current;
        Manager.ProcessHands();
    }

    // Every card of the record, once each: hands, stock, discard pile.
    std::vector<Card> AllCards() {
        std::vector<Card> cards;
        // Melds and Deadwood are left out because they list the cards of CardInfos again.
        for (const Hand& hand : Save().Hands)
            for (const CardInfo& info : hand.CardInfos) cards.push_back(info.Card);
        cards.insert(cards.end(), Save().StockPile.begin(), Save().StockPile.end());
        cards.insert(cards.end(), Save().DiscardPile.begin(), Save().DiscardPile.end());
        return cards;
    }
};

} // namespace CorvaneLab::GameTest

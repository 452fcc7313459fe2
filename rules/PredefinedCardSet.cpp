#include "rules/PredefinedCardSet.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/JsonRecord.h"

#include "engine/platform/Log.h"
#include "rules/CardListExtensions.h"
#include "rules/ListExtensions.h"

namespace CorvaneLab {

namespace {

// A list-backed stack: the top is the end of the list.
Card PopTop(std::vector<Card>& stack) { return CardListExtensions::Pop(stack); }

bool Contains(const std::vector<Card>& cards, Card card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

} // namespace

std::vector<Card> PredefinedCardSet::CreateDeck() {
    static constexpr CardSuit Suits[] = {CardSuit::Clubs, CardSuit::Diamonds, CardSuit::Hearts, CardSuit::Spades};
    std::vector<Card> deck;
    deck.reserve(52);
    for (CardSuit suit : Suits)
        for (int rank = 1; rank <= 13; ++rank) deck.emplace_back(suit, static_cast<CardType>(rank));
    return deck;
}

void PredefinedCardSet::Check() const {
    std::vector<Card> cards;
    cards.insert(cards.end(), PlayerCards.begin(), PlayerCards.end());
    cards.insert(cards.end(), OpponentCards.begin(), OpponentCards.end());
    cards.insert(cards.end(), StockPile.begin(), StockPile.end());
    // An upcard without a suit means unspecified, so it is left out here and causes no warning.
    if (DiscardCard.CardSuit != CardSuit::None) cards.push_back(DiscardCard);

    for (const auto& card : cards)
        if (card.CardSuit == CardSuit::None)
            Engine::Log::Warning(fmt::format("Card Suit is not specified for the card: {0}", card.ToString()));

    std::vector<std::string> duplicated;
    // Compares each pair once, so a card listed twice is reported once, but a card listed three
    // times is reported three times, once per matching pair.
    for (std::size_t i = 0; i < cards.size(); ++i)
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            if (cards[i] == cards[j]) duplicated.push_back(cards[j].ToString());
    if (!duplicated.empty())
        Engine::Log::Warning("Duplicated cards: " + fmt::format("{}", fmt::join(duplicated, ",")));
}

// The discard card that stays behind is still held back from the deck by a later
// GenerateRemaining.
void PredefinedCardSet::Clear() {
    PlayerCards.clear();
    OpponentCards.clear();
    StockPile.clear();
}

void PredefinedCardSet::GenerateRemaining() {
    std::vector<Card> stack;
    for (const auto& card : CreateDeck()) {
        // Cards already placed must not enter the stack, or they would be dealt twice. With two
        // full hands and an upcard listed, 31 cards remain.
        if (Contains(PlayerCards, card) || Contains(OpponentCards, card) || Contains(StockPile, card) ||
            card == DiscardCard)
            continue;
        stack.push_back(card);
    }
    ListExtensions::Shuffle(stack);
    // The hand size is fixed at ten here, as for the authored sets.
    for (int i = 0; i < 10; ++i) {
        // The size is tested in every round, so a hand listed with seven cards draws in the first
        // three rounds and then stops. A hand of ten or more is left as it is.
        if (PlayerCards.size() <= 9 && !stack.empty()) PlayerCards.push_back(PopTop(stack));
        if (OpponentCards.size() <= 9 && !stack.empty()) OpponentCards.push_back(PopTop(stack));
    }
    while (!stack.empty()) StockPile.push_back(PopTop(stack));
}

void PredefinedCardSet::GenerateRandomly() {
    PlayerCards.clear();
    OpponentCards.clear();
    StockPile.clear();
    // A full deck covers the 21 pops below, so they need no test for an empty stack.
    std::vector<Card> stack = CreateDeck();
    ListExtensions::Shuffle(stack);
    for (int i = 0; i < 10; ++i) {
        PlayerCards.push_back(PopTop(stack));
        OpponentCards.push_back(PopTop(stack));
    }
    DiscardCard = PopTop(stack);
    while (!stack.empty()) StockPile.push_back(PopTop(stack));
}

void to_json(nlohmann::ordered_json& json, const PredefinedCardSet& cardSet) {
    // Assigning an empty object drops whatever the value held before; the ordered type then keeps
    // the keys in the order written.
    json = Json::Value::object();
    Json::Write(json, "PlayerCards", cardSet.PlayerCards);
    Json::Write(json, "OpponentCards", cardSet.OpponentCards);
    Json::Write(json, "DiscardCard", cardSet.DiscardCard);
    Json::Write(json, "StockPile", cardSet.StockPile);
}

void from_json(const nlohmann::ordered_json& json, PredefinedCardSet& cardSet) {
    // Thrown before the first read, so a value of the wrong kind leaves the card set unchanged.
    if (!json.is_object()) throw Json::RecordError(std::string("expected an object, found ") + json.type_name());
    Json::Read(json, "PlayerCards", cardSet.PlayerCards);
    Json::Read(json, "OpponentCards", cardSet.OpponentCards);
    Json::Read(json, "DiscardCard", cardSet.DiscardCard);
    Json::Read(json, "StockPile", cardSet.StockPile);
}

} // namespace CorvaneLab

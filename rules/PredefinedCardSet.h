#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/Card.h"

namespace CorvaneLab {

// A fixed deal: both hands, the upcard and the stock order (first listed at the bottom). Lists may be
// shorter than a full deal; dealing fills the gaps at random. A DiscardCard with suit None leaves the
// upcard unspecified.
class PredefinedCardSet {
public:
    std::vector<Card> PlayerCards;
    std::vector<Card> OpponentCards;
    Card DiscardCard;
    std::vector<Card> StockPile;

    // Logs cards without a suit and repeated cards as warnings; changes nothing.
    void Check() const;
    // Empties both hands and the stock; the discard card stays.
    void Clear();
    // Fills both hands up to ten cards (alternately) and puts every other card into the stock, at random.
    void GenerateRemaining();
    // Replaces the set by a random deal: 10, 10, one upcard, 31 stock cards.
    void GenerateRandomly();

    // The unshuffled deck: clubs, diamonds, hearts, spades, each from ace to king.
    static std::vector<Card> CreateDeck();

    bool operator==(const PredefinedCardSet& other) const = default;
};

// JSON: {"PlayerCards":[...],"OpponentCards":[...],"DiscardCard":{...},"StockPile":[...]}.
void to_json(nlohmann::ordered_json& json, const PredefinedCardSet& cardSet);
void from_json(const nlohmann::ordered_json& json, PredefinedCardSet& cardSet);

} // namespace CorvaneLab

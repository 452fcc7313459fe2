#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/Card.h"
#include "rules/Meld.h"

namespace CorvaneLab {

// One side's cards in order of arrival, and beside them the current split into melds and deadwood.
// Only CardInfos is persisted; the rules engine recomputes the split after every change.
class Hand {
public:
    std::vector<CardInfo> CardInfos;
    std::vector<Meld> Melds;
    std::vector<Card> Deadwood;

    // Appends the card; the split is not touched.
    void Push(Card card, CardLocations source);
    // Removes the card from CardInfos (last match), then from Deadwood (first match) or else from the
    // first meld holding it. The split is not recomputed. A card not in the hand changes nothing.
    void Pop(Card card);
    // Takes the lists over.
    void SetMelds(std::vector<Meld> melds, std::vector<Card> deadwood);
    // Empties Melds and Deadwood; CardInfos stays.
    void Reset();

    std::vector<Card> GetCards() const;
    std::optional<CardInfo> GetLastCard() const;
    int GetDeadwoodValue() const;
    bool IsCardInDeadwood(Card card) const;
    // Whether CardInfos holds the card.
    bool Contains(Card card) const;
};

// JSON: {"CardInfos":[...]}; melds and deadwood are not written.
void to_json(nlohmann::ordered_json& json, const Hand& hand);
void from_json(const nlohmann::ordered_json& json, Hand& hand);

} // namespace CorvaneLab

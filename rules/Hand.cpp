#include "rules/Hand.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/JsonRecord.h"

namespace CorvaneLab {

void Hand::Push(Card card, CardLocations source) { CardInfos.emplace_back(card, source); }

void Hand::Pop(Card card) {
    // Searches from the back; comparing i before the decrement takes effect lets the unsigned
    // index end at 0 without wrapping inside the body.
    for (auto i = CardInfos.size(); i-- > 0;) {
        if (CardInfos[i].Card == card) {
            CardInfos.erase(CardInfos.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (const auto it = std::find(Deadwood.begin(), Deadwood.end(), card); it != Deadwood.end()) {
        Deadwood.erase(it);
        return;
    }
    for (auto& meld : Melds) {
        if (const auto it = std::find(meld.Cards.begin(), meld.Cards.end(), card); it != meld.Cards.end()) {
            // The meld stays in the list even when this leaves it short or empty.
            meld.Cards.erase(it);
            return;
        }
    }
}

void Hand::SetMelds(std::vector<Meld> melds, std::vector<Card> deadwood) {
    Melds = std::move(melds);
    Deadwood = std::move(deadwood);
}

void Hand::Reset() {
    Melds.clear();
    Deadwood.clear();
}

std::vector<Card> Hand::GetCards() const {
    std::vector<Card> cards;
    cards.reserve(CardInfos.size());
    for (const auto& info : CardInfos) cards.push_back(info.Card);
    return cards;
}

std::optional<CardInfo> Hand::GetLastCard() const {
    if (CardInfos.empty()) return std::nullopt;
    return CardInfos.back();
}

int Hand::GetDeadwoodValue() const {
    int value = 0;
    for (const auto& card : Deadwood) {
        // Read after every move: the rank table inline, the checked look-up for odd cards.
        const int rank = static_cast<int>(card.CardType);
        // Ranks above 10 count 10 and the others their rank: 13, 11 and 4 give 10 + 10 + 4 = 24.
        value += rank >= 1 && rank <= 13 ? (rank > 10 ? 10 : rank) : card.GetValue();
    }
    return value;
}

bool Hand::IsCardInDeadwood(Card card) const {
    return std::find(Deadwood.begin(), Deadwood.end(), card) != Deadwood.end();
}

bool Hand::Contains(Card card) const {
    return std::any_of(CardInfos.begin(), CardInfos.end(), [&](const CardInfo& info) { return info.Card == card; });
}

void to_json(nlohmann::ordered_json& json, const Hand& hand) {
    json = Json::Value::object();
    Json::Write(json, "CardInfos", hand.CardInfos);
}

// Melds and deadwood are not stored; a loaded hand has none until the rules engine recomputes them.
void from_json(const nlohmann::ordered_json& json, Hand& hand) {
    if (!json.is_object()) throw Json::RecordError(std::string("expected an object, found ") + json.type_name());
    Json::Read(json, "CardInfos", hand.CardInfos);
    // The target may be a hand already in use, so its old split is dropped; the cards just read
    // stay.
    hand.Reset();
}

} // namespace CorvaneLab

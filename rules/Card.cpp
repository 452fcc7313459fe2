#include "rules/Card.h"

#include <ostream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/JsonRecord.h"

namespace CorvaneLab {

int Card::GetValue(CorvaneLab::CardType cardType) {
    const int rank = static_cast<int>(cardType);
    // The enum can hold any 32-bit number, and the default card has rank 0. Without the check it
    // would count as 0 points and quietly lower a deadwood sum.
    if (rank < 1 || rank > 13) throw std::logic_error(fmt::format("Card {0} not defined", rank));
    return rank > 10 ? 10 : rank;
}

int Card::GetValue() const { return GetValue(CardType); }

std::string Card::RankLabel(CorvaneLab::CardType cardType) {
    switch (cardType) {
    case CorvaneLab::CardType::Ace: return "A";
    case CorvaneLab::CardType::Jack: return "J";
    case CorvaneLab::CardType::Queen: return "Q";
    case CorvaneLab::CardType::King: return "K";
    default: break;
    }
    const int rank = static_cast<int>(cardType);
    // Ten gives "10", the one label of two characters; the deal text in DealCommitment writes it
    // as "T" instead.
    return rank >= 2 && rank <= 10 ? std::to_string(rank) : std::string();
}

std::string Card::SuitSymbol(CorvaneLab::CardSuit cardSuit) {
    switch (cardSuit) {
    case CorvaneLab::CardSuit::Diamonds: return "\u2666";
    case CorvaneLab::CardSuit::Clubs: return "\u2663";
    case CorvaneLab::CardSuit::Hearts: return "\u2665";
    case CorvaneLab::CardSuit::Spades: return "\u2660";
    default: return {};
    }
}

std::string Card::ToString() const { return RankLabel(CardType) + SuitSymbol(CardSuit); }

std::ostream& operator<<(std::ostream& out, const Card& card) {
    // The text of a default card is empty, so it would print as nothing; the raw numbers give
    // "Card(0,0)".
    if (card.IsDefined()) return out << card.ToString();
    // Keep undefined cards visible in test output.
    return out << "Card(" << static_cast<int>(card.CardSuit) << "," << static_cast<int>(card.CardType) << ")";
}

std::ostream& operator<<(std::ostream& out, const CardInfo& cardInfo) {
    return out << cardInfo.Card << "/" << static_cast<int>(cardInfo.Source);
}

// Through the storage layer's record helpers: absent members keep defaults, wrong types and values
// outside 32 bits are errors that name the member.
void to_json(nlohmann::ordered_json& json, const Card& card) {
    // Starting from a fresh object drops whatever the target held before.
    json = Json::Value::object();
    Json::Write(json, "CardSuit", card.CardSuit);
    Json::Write(json, "CardType", card.CardType);
}

void from_json(const nlohmann::ordered_json& json, Card& card) {
    if (!json.is_object()) throw Json::RecordError(std::string("expected an object, found ") + json.type_name());
    Json::Read(json, "CardSuit", card.CardSuit);
    Json::Read(json, "CardType", card.CardType);
}

void to_json(nlohmann::ordered_json& json, const CardInfo& cardInfo) {
    json = Json::Value::object();
    Json::Write(json, "Card", cardInfo.Card);
    Json::Write(json, "Source", cardInfo.Source);
}

void from_json(const nlohmann::ordered_json& json, CardInfo& cardInfo) {
    if (!json.is_object()) throw Json::RecordError(std::string("expected an object, found ") + json.type_name());
    Json::Read(json, "Card", cardInfo.Card);
    Json::Read(json, "Source", cardInfo.Source);
}

} // namespace CorvaneLab

#include "rules/Card.h"

#include <ostream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace CorvaneLab {

int Card::GetValue(CorvaneLab::CardType cardType) {
    const int rank = static_cast<int>(cardType);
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
    if (card.IsDefined()) return out << card.ToString();
    // Keep undefined cards visible in test output.
    return out << "Card(" << static_cast<int>(card.CardSuit) << "," << static_cast<int>(card.CardType) << ")";
}

std::ostream& operator<<(std::ostream& out, const CardInfo& cardInfo) {
    return out << cardInfo.Card << "/" << static_cast<int>(cardInfo.Source);
}

namespace {

template <class Enum>
void ReadEnum(const nlohmann::ordered_json& json, const char* name, Enum& out) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    if (!it->is_number_integer())
        throw nlohmann::ordered_json::type_error::create(302, fmt::format("{0}: expected an integer", name), &json);
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        throw nlohmann::ordered_json::out_of_range::create(406, fmt::format("{0}: integer out of range", name), &json);
    out = static_cast<Enum>(static_cast<std::int32_t>(value));
}

void RequireObject(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        throw nlohmann::ordered_json::type_error::create(302, std::string("expected an object, found ") + json.type_name(), &json);
}

} // namespace

void to_json(nlohmann::ordered_json& json, const Card& card) {
    json = nlohmann::ordered_json::object();
    json["CardSuit"] = static_cast<std::int32_t>(card.CardSuit);
    json["CardType"] = static_cast<std::int32_t>(card.CardType);
}

void from_json(const nlohmann::ordered_json& json, Card& card) {
    RequireObject(json);
    ReadEnum(json, "CardSuit", card.CardSuit);
    ReadEnum(json, "CardType", card.CardType);
}

void to_json(nlohmann::ordered_json& json, const CardInfo& cardInfo) {
    json = nlohmann::ordered_json::object();
    json["Card"] = cardInfo.Card;
    json["Source"] = static_cast<std::int32_t>(cardInfo.Source);
}

void from_json(const nlohmann::ordered_json& json, CardInfo& cardInfo) {
    RequireObject(json);
    if (const auto it = json.find("Card"); it != json.end()) from_json(*it, cardInfo.Card);
    ReadEnum(json, "Source", cardInfo.Source);
}

} // namespace CorvaneLab

#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace CorvaneLab {

enum class CardSuit : std::int32_t { None = 0, Diamonds = 1, Clubs = 2, Hearts = 3, Spades = 4 };

// The rank; the ace is always low and nothing follows the king.
enum class CardType : std::int32_t {
    Ace = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7,
    Eight = 8, Nine = 9, Ten = 10, Jack = 11, Queen = 12, King = 13
};

enum class CardLocations : std::int32_t { None = 0, Stock = 1, Discard = 2, Opponent = 3, Player = 4 };

enum class CardSortOrder : std::int32_t { Value = 0, Suit = 1 };

// A playing card. The default card (suit None, rank 0) stands for "no card".
struct Card {
    CorvaneLab::CardSuit CardSuit = CorvaneLab::CardSuit::None;
    CorvaneLab::CardType CardType = static_cast<CorvaneLab::CardType>(0);

    constexpr Card() = default;
    constexpr Card(CorvaneLab::CardSuit cardSuit, CorvaneLab::CardType cardType)
        : CardSuit(cardSuit), CardType(cardType) {}

    // Deadwood value of the rank (ace 1, two to ten their number, faces 10).
    // Throws std::logic_error "Card {0} not defined" for a rank outside 1..13.
    int GetValue() const;
    // Rank label and suit symbol, e.g. "10♦" (UTF-8).
    std::string ToString() const;
    // Whether this is a real card: a suit and a rank inside their ranges.
    constexpr bool IsDefined() const {
        return static_cast<int>(CardSuit) >= 1 && static_cast<int>(CardSuit) <= 4 &&
               static_cast<int>(CardType) >= 1 && static_cast<int>(CardType) <= 13;
    }

    constexpr bool Equals(const Card& card) const { return *this == card; }
    constexpr bool operator==(const Card& other) const = default;

    std::size_t Hash() const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(CardSuit) * 31u +
                                        static_cast<std::uint32_t>(CardType));
    }

    // The deadwood value table, shared by every card-point query of the rules.
    // Throws std::logic_error "Card {0} not defined" for a rank outside 1..13.
    static int GetValue(CorvaneLab::CardType cardType);
    // "A", "2".."10", "J", "Q", "K"; empty for an undefined rank.
    static std::string RankLabel(CorvaneLab::CardType cardType);
    // "♦", "♣", "♥", "♠"; empty for None or an undefined suit.
    static std::string SuitSymbol(CorvaneLab::CardSuit cardSuit);
};

// A card held in a hand together with where it came from.
struct CardInfo {
    CorvaneLab::Card Card;
    CardLocations Source = CardLocations::None;

    CardInfo() = default;
    CardInfo(CorvaneLab::Card card, CardLocations source) : Card(card), Source(source) {}

    bool operator==(const CardInfo& other) const = default;
};

std::ostream& operator<<(std::ostream& out, const Card& card);
std::ostream& operator<<(std::ostream& out, const CardInfo& cardInfo);

// JSON: {"CardSuit":n,"CardType":n} and {"Card":{...},"Source":n}. Missing members keep defaults;
// a member of the wrong type throws.
void to_json(nlohmann::ordered_json& json, const Card& card);
void from_json(const nlohmann::ordered_json& json, Card& card);
void to_json(nlohmann::ordered_json& json, const CardInfo& cardInfo);
void from_json(const nlohmann::ordered_json& json, CardInfo& cardInfo);

} // namespace CorvaneLab

template <>
struct std::hash<CorvaneLab::Card> {
    std::size_t operator()(const CorvaneLab::Card& card) const noexcept { return card.Hash(); }
};

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Card.h"
#include "rules/DealRecord.h"

namespace CorvaneLab {

class GameSave;

// The commitment to a deal: the SHA-256 of "gin-rummy-deal-v1 SALT CARDS", where SALT is 16 bytes in
// lowercase hex and CARDS the 52 cards in deal order, each rank (A 2 .. 9 T J Q K) then suit (c d h s),
// separated by single spaces. Published at the deal and revealed at the round's end, it shows that the
// deck was not changed in between; anyone can recompute it with sha256sum.
class DealCommitment {
public:
    static constexpr std::size_t SaltBytes = 16;
    static constexpr std::size_t DeckSize = 52;
    static constexpr std::string_view Prefix = "gin-rummy-deal-v1";
    // Hex digits of the commitment shown on the table, in groups of four.
    static constexpr std::size_t LabelDigits = 12;

    static std::string CardText(Card card);
    static std::optional<Card> ParseCard(std::string_view text);
    static std::string DeckText(const std::vector<Card>& dealOrder);
    // The cards of a deck text; none when a token is not a card or the spacing is not single spaces.
    static std::optional<std::vector<Card>> ParseDeck(std::string_view text);
    static std::string Hex(const std::uint8_t* bytes, std::size_t count);

    static std::string Sha256Hex(std::string_view text);
    // The text that is hashed.
    static std::string CommittedText(std::string_view saltHex, std::string_view deckText);
    static std::string Compute(std::string_view saltHex, std::string_view deckText);
    static DealRecord Seal(const std::vector<Card>& dealOrder, const std::array<std::uint8_t, SaltBytes>& salt,
                           bool scripted);

    // "abcd ef01 2345": the first LabelDigits digits; empty for an empty commitment.
    static std::string Label(std::string_view commitment);

    // The deal order of a freshly dealt record: the hands' cards alternately, non-dealer first, then
    // the upcard, then the stock from its top down.
    static std::vector<Card> DealOrder(const GameSave& gameSave);
    // Empty when the record's stock is still exactly the undealt, undrawn end of its committed deck
    // (so every card dealt and drawn so far came in the committed order); else what differs. Records
    // without a commitment pass.
    static std::string CheckStockFollowsDeck(const GameSave& gameSave);
};

} // namespace CorvaneLab

#include "rules/DealCommitment.h"

#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include "rules/Sha256.h"
#else
#include <openssl/evp.h>
#endif

#include "rules/GameSave.h"

namespace CorvaneLab {
namespace {

constexpr std::string_view Ranks = "A23456789TJQK";

CardSuit SuitOf(char letter) {
    switch (letter) {
    case 'c': return CardSuit::Clubs;
    case 'd': return CardSuit::Diamonds;
    case 'h': return CardSuit::Hearts;
    case 's': return CardSuit::Spades;
    default: return CardSuit::None;
    }
}

// Must stay the inverse of SuitOf, or a deck written by DeckText would not parse back to the same
// cards.
char SuitLetter(CardSuit suit) {
    switch (suit) {
    case CardSuit::Clubs: return 'c';
    case CardSuit::Diamonds: return 'd';
    case CardSuit::Hearts: return 'h';
    case CardSuit::Spades: return 's';
    default: return '?';
    }
}

} // namespace

std::string DealCommitment::CardText(Card card) {
    // Also guards the index below: rank 0 minus one would wrap to a huge position.
    if (!card.IsDefined()) throw std::logic_error("A deal holds only cards of the deck");
    return {Ranks[static_cast<std::size_t>(card.CardType) - 1], SuitLetter(card.CardSuit)};
}

std::optional<Card> DealCommitment::ParseCard(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    const std::size_t rank = Ranks.find(text[0]);
    const CardSuit suit = SuitOf(text[1]);
    if (rank == std::string_view::npos || suit == CardSuit::None) return std::nullopt;
    // Positions count from zero: "Th" finds T at 9, which gives rank 10.
    return Card(suit, static_cast<CardType>(rank + 1));
}

std::string DealCommitment::DeckText(const std::vector<Card>& dealOrder) {
    std::string text;
    text.reserve(dealOrder.size() * 3);
    for (const Card& card : dealOrder) {
        if (!text.empty()) text += ' ';
        text += CardText(card);
    }
    return text;
}

std::optional<std::vector<Card>> DealCommitment::ParseDeck(std::string_view text) {
    std::vector<Card> cards;
    std::size_t start = 0;
    // The <= lets a text that ends in a space, or an empty one, yield a last empty token, which
    // ParseCard refuses. "Ah Tc" has tokens at 0 and 3, then start becomes 6 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::optional<Card> card = ParseCard(text.substr(start, end - start));
        if (!card) return std::nullopt;
        cards.push_back(*card);
        start = end + 1;
    }
    return cards;
}

std::string DealCommitment::Hex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(count * 2, '0');
    for (std::size_t i = 0; i < count; ++i) {
        // High half first, so the byte 0x3f becomes "3f".
        text[2 * i] = Digits[bytes[i] >> 4];
        text[2 * i + 1] = Digits[bytes[i] & 0x0f];
    }
    return text;
}

std::string DealCommitment::Sha256Hex(std::string_view text) {
#ifdef __EMSCRIPTEN__
    const Sha256::Digest digest = Sha256::Of(text);
    return Hex(digest.data(), digest.size());
#else
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    return Hex(digest, length);
#endif
}

std::string DealCommitment::CommittedText(std::string_view saltHex, std::string_view deckText) {
    std::string text;
    text.reserve(Prefix.size() + saltHex.size() + deckText.size() + 2);
    text.append(Prefix).append(" ").append(saltHex).append(" ").append(deckText);
    return text;
}

std::string DealCommitment::Compute(std::string_view saltHex, std::string_view deckText) {
    return Sha256Hex(CommittedText(saltHex, deckText));
}

DealRecord DealCommitment::Seal(const std::vector<Card>& dealOrder, const std::array<std::uint8_t, SaltBytes>& salt,
                                bool scripted) {
    DealRecord record;
    record.Salt = Hex(salt.data(), salt.size());
    record.Deck = DeckText(dealOrder);
    // Computed from the stored texts, so salt and deck must be filled in first. Round and Revealed
    // keep their defaults here, and the scripted flag is not part of the hash.
    record.Commitment = Compute(record.Salt, record.Deck);
    record.Scripted = scripted;
    return record;
}

std::string DealCommitment::Label(std::string_view commitment) {
    std::string label;
    for (std::size_t i = 0; i < LabelDigits && i < commitment.size(); ++i) {
        // Puts a space before digits 4 and 8 but not before the first.
        if (i > 0 && i % 4 == 0) label += ' ';
        label += commitment[i];
    }
    return label;
}

std::vector<Card> DealCommitment::DealOrder(const GameSave& gameSave) {
    std::vector<Card> order;
    order.reserve(DeckSize);
    // Any index other than 1 counts as dealer 0, so the two hand lookups use 0 and 1, one each.
    const int dealer = gameSave.DealerIndex == 1 ? 1 : 0;
    const auto& first = gameSave.Hands.at(static_cast<std::size_t>(1 - dealer)).CardInfos;
    const auto& second = gameSave.Hands.at(static_cast<std::size_t>(dealer)).CardInfos;
    // Runs to the longer hand's end, so hands of unequal size lose no card.
    for (std::size_t i = 0; i < first.size() || i < second.size(); ++i) {
        if (i < first.size()) order.push_back(first[i].Card);
        if (i < second.size()) order.push_back(second[i].Card);
    }
    for (auto it = gameSave.DiscardPile.begin(); it != gameSave.DiscardPile.end(); ++it) order.push_back(*it);
    // The top of the stock is at the end of its list, so walking backwards gives the order of
    // drawing.
    for (auto it = gameSave.StockPile.rbegin(); it != gameSave.StockPile.rend(); ++it) order.push_back(*it);
    return order;
}

std::string DealCommitment::CheckStockFollowsDeck(const GameSave& gameSave) {
    const DealRecord& deal = gameSave.Deal;
    if (deal.Commitment.empty()) return {};
    const std::optional<std::vector<Card>> deck = ParseDeck(deal.Deck);
    // The fixed size must hold before the deck is indexed below.
    if (!deck || deck->size() != DeckSize) return "the committed deck is not 52 cards";
    if (Compute(deal.Salt, deal.Deck) != deal.Commitment) return "the committed deck does not hash to its commitment";
    const std::size_t stock = gameSave.StockPile.size();
    // Keeps DeckSize - 1 - k from wrapping below zero.
    if (stock > DeckSize) return "the stock holds more cards than the deck";
    for (std::size_t k = 0; k < stock; ++k) {
        // Stock index 0 is the bottom card, the last of the deck. With 31 cards left, k = 0 pairs
        // with deck index 51 and k = 30 with index 21, right after the 21 cards dealt. Drawing
        // only shortens the stock at its end, so the pairs that remain still match.
        const Card expected = (*deck)[DeckSize - 1 - k];
        if (gameSave.StockPile[k] != expected)
            return "stock card " + std::to_string(k + 1) + " from the bottom is " + CardText(gameSave.StockPile[k]) +
                   ", the committed order has " + CardText(expected);
    }
    return {};
}

} // namespace CorvaneLab

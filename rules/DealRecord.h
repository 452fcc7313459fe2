#pragma once
#include <cstdint>
#include <string>

#include "common/JsonRecord.h"

namespace CorvaneLab {

// The commitment made when a round was dealt, kept with the game so that a resumed round reveals
// the same deck at its end.
struct DealRecord {
    std::int32_t Round = 0;  // the round it was dealt for
    std::string Commitment;  // lowercase hex SHA-256; empty before the first deal
    std::string Salt;        // 32 lowercase hex digits
    std::string Deck;        // the 52 cards in deal order ("Ah Tc ..."), the first dealt first
    bool Scripted = false;   // a fixed deal (tutorial, test round): no promise of randomness
    bool Revealed = false;   // the salt and deck went to the deal journal

    bool operator==(const DealRecord&) const = default;
};

GIN_JSON_RECORD(DealRecord, Round, Commitment, Salt, Deck, Scripted, Revealed)

} // namespace CorvaneLab

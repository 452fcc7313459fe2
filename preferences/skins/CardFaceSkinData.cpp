/*
 * Finds a card's entry in a face skin by a linear search on suit and rank.
 */
#include "preferences/skins/CardFaceSkinData.h"

namespace CorvaneLab {

const CardFaceSkinItemData* CardFaceSkinData::GetCard(const Card& card) const {
    // The result points into Cards, so it must not be kept across changes to that vector.
    for (const auto& item : Cards) {
        if (item.CardSuit == card.CardSuit && item.CardType == card.CardType) return &item;
    }
    return nullptr;
}

} // namespace CorvaneLab

#pragma once
#include <vector>

namespace CorvaneLab {

// Horizontal gaps of a hand layout; negative values make the cards overlap.
struct HandSpacing {
    float DeadwoodCardSpacing = -120;
    float MeldCardSpacing = -120;
    float GroupSpacing = -120;
};

// Card positions of the hands, kept free of any scene object so they can be checked exactly.
// All x values are centres relative to the middle of the hand.
class HandLayout {
public:
    // Item i of n items of width w with spacing s, the row centred on 0.
    static float CentredRowX(int index, int count, float cardWidth, float spacing);

    // The player's hand reads meld 0, meld 1, ..., then the deadwood; each meld is a tight group.
    // An index past the hand's cards (an item not yet in the hand) lands after the deadwood.
    static float PlayerCardX(const std::vector<int>& meldSizes, int deadwoodCount, int cardIndex, int totalCards,
                             float cardWidth, const HandSpacing& spacing);

    // Meld card c (over all meld cards) of meld k, with M melds and T meld cards in all.
    static float DisclosedMeldX(int cardIndex, int meldIndex, int meldCount, int totalMeldCards, float cardWidth,
                                float cardSpacing, float comboSpacing);

    // Width of the panel behind a disclosed deadwood row spanning firstX .. lastX (card centres).
    static float DeadwoodPanelWidth(float firstX, float lastX, float cardWidth, float paddingLeft, float paddingRight);
};

} // namespace CorvaneLab

/*
 * Computes horizontal card positions from sizes and spacings alone, with no state. Results are
 * card centres measured from the middle of the row, so a row is centred on 0. The hand in play is
 * laid out as melds followed by deadwood, and the disclosed melds as a row of their own.
 */
#include "table/HandLayout.h"

#include "rules/ListUtils.h"

namespace CorvaneLab {

float HandLayout::CentredRowX(int index, int count, float cardWidth, float spacing) {
    return ListUtils::GetItemPosition(index, count, cardWidth, spacing);
}

// Expects the cards in meld order with deadwood last, and totalCards equal to their sum, or the
// row is off centre. Take melds of 3 and 3, 4 deadwood, card width 100 and spacings of -60 in
// melds, 20 between groups and -40 in deadwood. The width is 1000 + 40 - 240 - 120 = 680; card 4
// starts at 450, collects -60 - 60 + 20 - 60 to reach 290, and returns -50.
float HandLayout::PlayerCardX(const std::vector<int>& meldSizes, int deadwoodCount, int cardIndex, int totalCards,
                              float cardWidth, const HandSpacing& spacing) {
    const int meldCount = static_cast<int>(meldSizes.size());
    const bool hasDeadwood = deadwoodCount > 0;
    int groups = meldCount + (hasDeadwood ? 1 : 0) - 1;
    // With neither melds nor deadwood the count would be -1 and take a gap off the width.
    if (groups < 0) groups = 0;

    float width = cardWidth * static_cast<float>(totalCards) + spacing.GroupSpacing * static_cast<float>(groups);
    int meldCards = 0;
    for (int size : meldSizes) {
        if (size > 0) width += spacing.MeldCardSpacing * static_cast<float>(size - 1);
        meldCards += size;
    }
    if (hasDeadwood) width += spacing.DeadwoodCardSpacing * static_cast<float>(deadwoodCount - 1);

    float x = cardWidth * static_cast<float>(cardIndex) + cardWidth / 2;
    int k = 0;
    for (int m = 0; m < meldCount; ++m) {
        const int size = meldSizes[static_cast<std::size_t>(m)];
        for (int j = 0; j < size; ++j, ++k) {
            if (k == cardIndex) return x - width / 2;
            if (j < size - 1) x += spacing.MeldCardSpacing;
        }
        if (m < meldCount - 1) x += spacing.GroupSpacing;
    }
    // The loop adds gaps between melds only; this is the one between the last meld and the
    // deadwood.
    if (meldCount > 0) x += spacing.GroupSpacing;
    const int target = cardIndex - meldCards;
    for (int j = 0; j < deadwoodCount && j != target; ++j) {
        if (j < deadwoodCount - 1) x += spacing.DeadwoodCardSpacing;
    }
    return x - width / 2;
}

float HandLayout::DisclosedMeldX(int cardIndex, int meldIndex, int meldCount, int totalMeldCards, float cardWidth,
                                 float cardSpacing, float comboSpacing) {
    const float c = static_cast<float>(cardIndex);
    const float t = static_cast<float>(totalMeldCards);
    // Card spacing also applies where two melds meet, and comboSpacing comes on top of it. For two
    // melds of 3 with width 100 and spacings -60 and 30 the total is 330, so card 3 in meld 1 lies
    // at 50 + 120 + 30 - 165 = 35.
    const float total = t * cardWidth + (t - 1) * cardSpacing + static_cast<float>(meldCount - 1) * comboSpacing;
    return cardWidth / 2 + c * (cardWidth + cardSpacing) + static_cast<float>(meldIndex) * comboSpacing - total / 2;
}

float HandLayout::DeadwoodPanelWidth(float firstX, float lastX, float cardWidth, float paddingLeft,
                                     float paddingRight) {
    // The two positions are centres, so one card width covers the outer halves of the end cards.
    return cardWidth + paddingLeft + paddingRight + (lastX - firstX);
}

} // namespace CorvaneLab

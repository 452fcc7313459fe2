#pragma once
#include <cstddef>
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "preferences/skins/CardFaceStyle.h"
#include "rules/Card.h"

namespace CorvaneLab {

// Paints card faces in the classic layout: corner indices (top left, and turned at bottom right),
// number cards with their pips in the standard places, a large single pip for the ace, and framed
// double-ended court panels for jack, queen and king. Everything is vector-drawn at the requested
// pixel size, so a face is crisp however large it is shown.
class CardFacePainter {
public:
    // The design size of a card (poker proportions, 5:7).
    static constexpr float DesignWidth = 250.0f;
    static constexpr float DesignHeight = 350.0f;

    static Engine::Bitmap Paint(const Card& card, int width, int height, const CardFaceStyle& style = {});
    // A sprite named like "card-<skin>-<rank>-<suit>" that paints this face at any size.
    static Engine::SpritePtr MakeSprite(const Card& card, const CardFaceStyle& style, const std::string& skinId);
    static bool IsRed(CardSuit suit) { return suit == CardSuit::Hearts || suit == CardSuit::Diamonds; }
};

} // namespace CorvaneLab

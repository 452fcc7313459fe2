#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "preferences/skins/GlyphPainter.h"
#include "rules/Card.h"

namespace CorvaneLab {

// Colours and proportions of the painted card faces (the "Style" of a face skin in the asset).
// Lengths are in units of a 250 x 350 card.
struct CardFaceStyle {
    struct CourtColors {
        Engine::Color Light;
        Engine::Color Deep;
        Engine::Color Hair;
    };

    Engine::Color Background = Engine::Color::FromBytes(0xFF, 0xFD, 0xF8);
    Engine::Color BackgroundShade = Engine::Color::FromBytes(0xF2, 0xEE, 0xE4);
    Engine::Color Border = Engine::Color::FromBytes(0xB8, 0xB1, 0xA2);
    Engine::Color Red = Engine::Color::FromBytes(0xC8, 0x10, 0x2E);
    Engine::Color Black = Engine::Color::FromBytes(0x1C, 0x1C, 0x1E);
    // Inks of single suits over Red and Black (a four-colour deck gives diamonds and clubs their own).
    std::optional<Engine::Color> Diamonds, Clubs, Hearts, Spades;
    Engine::Color Gold = Engine::Color::FromBytes(0xD4, 0xA8, 0x2C);
    Engine::Color GoldShade = Engine::Color::FromBytes(0x9C, 0x74, 0x12);
    CourtColors Jack{Engine::Color::FromBytes(0xE6, 0xEE, 0xF8), Engine::Color::FromBytes(0x2F, 0x5C, 0x8A),
                     Engine::Color::FromBytes(0x8A, 0x5A, 0x2A)};
    CourtColors Queen{Engine::Color::FromBytes(0xF8, 0xE6, 0xEE), Engine::Color::FromBytes(0x8A, 0x2F, 0x5C),
                      Engine::Color::FromBytes(0x6E, 0x3E, 0x22)};
    CourtColors King{Engine::Color::FromBytes(0xF8, 0xEF, 0xD8), Engine::Color::FromBytes(0x8A, 0x5A, 0x14),
                     Engine::Color::FromBytes(0xE4, 0xDF, 0xD6)};
    Engine::Color Skin = Engine::Color::FromBytes(0xF4, 0xD8, 0xBC);
    Engine::Color SkinShade = Engine::Color::FromBytes(0xC9, 0x9B, 0x77);
    Engine::Color Features = Engine::Color::FromBytes(0x3A, 0x2A, 0x20);
    Engine::Color Silver = Engine::Color::FromBytes(0xB8, 0xC0, 0xCA);
    GlyphPainter::Font IndexFont{"DejaVu Serif", true};
    GlyphPainter::Font CourtFont{"DejaVu Serif", true};
    float CornerRadius = 14.0f;
    float BorderWidth = 1.6f;
    float IndexHeight = 48.0f;    // ink height of the corner rank
    float IndexSuitSize = 32.0f;  // height of the corner suit
    float PipSize = 46.0f;
    float AceSize = 118.0f;

    // The ink of a suit's pips and indices.
    Engine::Color SuitInk(CardSuit suit) const;

    static CardFaceStyle FromJson(const nlohmann::json& style);
};

} // namespace CorvaneLab

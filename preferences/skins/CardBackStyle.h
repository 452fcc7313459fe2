#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace CorvaneLab {

// Colours of the painted card back (the "Style" of a back skin in the asset).
struct CardBackStyle {
    Engine::Color Margin = Engine::Color::FromBytes(0xFB, 0xFA, 0xF6);
    Engine::Color Border = Engine::Color::FromBytes(0xB8, 0xB1, 0xA2);
    Engine::Color Field = Engine::Color::FromBytes(0x1F, 0x3A, 0x7A);
    Engine::Color FieldShade = Engine::Color::FromBytes(0x12, 0x24, 0x55);
    Engine::Color Lattice = Engine::Color::FromBytes(0x4A, 0x6C, 0xB8);
    Engine::Color Accent = Engine::Color::FromBytes(0xD4, 0xA8, 0x2C);
    float CornerRadius = 14.0f;
    float MarginWidth = 11.0f;
    float LatticeSpacing = 17.0f;

    static CardBackStyle FromJson(const nlohmann::json& style);
};

} // namespace CorvaneLab

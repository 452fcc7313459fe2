#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "preferences/skins/GlyphPainter.h"

namespace CorvaneLab {

// Reading the painters' style values from the skins asset; a missing or malformed value keeps the
// default it is read into.
class SkinJson {
public:
    // "#RRGGBB" or "#RRGGBBAA".
    static bool ParseColor(const std::string& text, Engine::Color& color);
    static void Read(const nlohmann::json& j, const char* key, Engine::Color& color);
    static void Read(const nlohmann::json& j, const char* key, float& value);
    static void Read(const nlohmann::json& j, const char* key, GlyphPainter::Font& font);
};

} // namespace CorvaneLab

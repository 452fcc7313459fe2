/*
 * Copies style values out of JSON into variables the caller has already filled with defaults. Each
 * read checks the type before converting, so a wrong type leaves the default alone instead of
 * throwing.
 */
#include "preferences/skins/SkinJson.h"

#include <cctype>
#include <cstdlib>

namespace CorvaneLab {

bool SkinJson::ParseColor(const std::string& text, Engine::Color& color) {
    // The length is tested first, so text[0] is never read from an empty string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    // Two hex digits per channel: in "#10203080" byte(1) is 16 and byte(7) is 128. Without the
    // last pair alpha is 255.
    auto byte = [&](size_t at) { return static_cast<int>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)); };
    color = Engine::Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
    return true;
}

void SkinJson::Read(const nlohmann::json& j, const char* key, Engine::Color& color) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) ParseColor(it->get<std::string>(), color);
}

void SkinJson::Read(const nlohmann::json& j, const char* key, float& value) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it != j.end() && it->is_number()) value = it->get<float>();
}

void SkinJson::Read(const nlohmann::json& j, const char* key, GlyphPainter::Font& font) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return;
    // Family and Bold are taken separately, so giving one keeps the other's default.
    if (auto f = it->find("Family"); f != it->end() && f->is_string()) font.Family = f->get<std::string>();
    if (auto b = it->find("Bold"); b != it->end() && b->is_boolean()) font.Bold = b->get<bool>();
}

} // namespace CorvaneLab

/*
 * Reads a card-face style from JSON on top of the built-in defaults and answers which ink a suit
 * is painted in. The single-suit inks stay optional, so SuitInk can tell a suit with its own
 * colour from one that follows the shared Red or Black.
 */
#include "preferences/skins/CardFaceStyle.h"

#include "preferences/skins/SkinJson.h"

namespace CorvaneLab {

Engine::Color CardFaceStyle::SuitInk(CardSuit suit) const {
    // Spades is the last branch, so a card with no suit also takes the spade ink.
    const std::optional<Engine::Color>* own = suit == CardSuit::Diamonds ? &Diamonds
                                              : suit == CardSuit::Clubs  ? &Clubs
                                              : suit == CardSuit::Hearts ? &Hearts
                                                                         : &Spades;
    // With only Clubs set, clubs use that colour while spades stay Black.
    if (*own) return **own;
    return suit == CardSuit::Hearts || suit == CardSuit::Diamonds ? Red : Black;
}

CardFaceStyle CardFaceStyle::FromJson(const nlohmann::json& j) {
    CardFaceStyle s;
    // Anything but an object yields the defaults untouched.
    if (!j.is_object()) return s;
    SkinJson::Read(j, "Background", s.Background);
    SkinJson::Read(j, "BackgroundShade", s.BackgroundShade);
    SkinJson::Read(j, "Border", s.Border);
    SkinJson::Read(j, "Red", s.Red);
    SkinJson::Read(j, "Black", s.Black);
    SkinJson::Read(j, "Gold", s.Gold);
    if (auto inks = j.find("SuitColors"); inks != j.end() && inks->is_object()) {
        // The colour is parsed into a local first and assigned only on success. A missing key, a
        // value that is not a string or text that does not parse leaves the optional as it was,
        // and SuitInk falls back to Red or Black.
        const auto ink = [&](const char* key, std::optional<Engine::Color>& colour) {
            const auto it = inks->find(key);
            Engine::Color value;
            if (it != inks->end() && it->is_string() && SkinJson::ParseColor(it->get<std::string>(), value)) colour = value;
        };
        ink("Diamonds", s.Diamonds);
        ink("Clubs", s.Clubs);
        ink("Hearts", s.Hearts);
        ink("Spades", s.Spades);
    }
    SkinJson::Read(j, "GoldShade", s.GoldShade);
    // Each court figure has a nested object for its three colours; without that key its built-in
    // set stays.
    auto court = [&](const char* key, CourtColors& colors) {
        if (auto it = j.find(key); it != j.end()) {
            SkinJson::Read(*it, "Light", colors.Light);
            SkinJson::Read(*it, "Deep", colors.Deep);
            SkinJson::Read(*it, "Hair", colors.Hair);
        }
    };
    court("Jack", s.Jack);
    court("Queen", s.Queen);
    court("King", s.King);
    SkinJson::Read(j, "Skin", s.Skin);
    SkinJson::Read(j, "SkinShade", s.SkinShade);
    SkinJson::Read(j, "Features", s.Features);
    SkinJson::Read(j, "Silver", s.Silver);
    SkinJson::Read(j, "IndexFont", s.IndexFont);
    SkinJson::Read(j, "CourtFont", s.CourtFont);
    SkinJson::Read(j, "CornerRadius", s.CornerRadius);
    SkinJson::Read(j, "BorderWidth", s.BorderWidth);
    SkinJson::Read(j, "IndexHeight", s.IndexHeight);
    SkinJson::Read(j, "IndexSuitSize", s.IndexSuitSize);
    SkinJson::Read(j, "PipSize", s.PipSize);
    SkinJson::Read(j, "AceSize", s.AceSize);
    return s;
}

} // namespace CorvaneLab

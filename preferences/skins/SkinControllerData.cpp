#include "preferences/skins/SkinControllerData.h"

#include <fstream>
#include <map>

#include "common/CommonLogger.h"
#include "preferences/CardFacePainter.h"
#include "preferences/skins/CardBackPainter.h"
#include "preferences/skins/FeltPainter.h"
#include "preferences/skins/SkinJson.h"

namespace CorvaneLab {

namespace {
using json = nlohmann::json;

constexpr CardSuit Suits[] = {CardSuit::Diamonds, CardSuit::Clubs, CardSuit::Hearts, CardSuit::Spades};

// Returns false, leaving both outputs untouched, unless the entry is an object with a non-empty
// string Id. IsDefault is optional: absent or non-boolean, such as the number 1, counts as false.
bool ReadHeader(const json& entry, std::string& id, bool& isDefault) {
    if (!entry.is_object()) return false;
    auto idIt = entry.find("Id");
    if (idIt == entry.end() || !idIt->is_string() || idIt->get<std::string>().empty()) return false;
    id = idIt->get<std::string>();
    auto def = entry.find("IsDefault");
    isDefault = def != entry.end() && def->is_boolean() && def->get<bool>();
    return true;
}

// A missing or non-string Painter becomes an empty string, which matches none of the painter names
// compared in FromJson, so the entry is skipped there.
std::string Painter(const json& entry) {
    auto it = entry.find("Painter");
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference into the entry, or to a static empty object that outlives the call, so
// callers can read keys without checking that a style exists.
const json& Style(const json& entry) {
    static const json empty = json::object();
    auto it = entry.find("Style");
    return it != entry.end() && it->is_object() ? *it : empty;
}
} // namespace

// The pointer refers to an element of the vector, so it is good only until that vector changes or
// this object goes away.
const CardFaceSkinData* SkinControllerData::GetDefaultCardFaceSkin() const {
    for (const auto& skin : CardFaceSkins)
        if (skin.IsDefault) return &skin;
    return nullptr;
}

// With duplicate Ids the earliest entry wins, since the list keeps file order.
const CardFaceSkinData* SkinControllerData::GetCardFaceSkin(const std::string& id) const {
    for (const auto& skin : CardFaceSkins)
        if (skin.Id == id) return &skin;
    return nullptr;
}

const CardBackSkinData* SkinControllerData::GetDefaultCardBackSkin() const {
    for (const auto& skin : CardBackSkins)
        if (skin.IsDefault) return &skin;
    return nullptr;
}

SkinControllerData SkinControllerData::FromJson(const json& root, const std::string& assetName) {
    SkinControllerData data;
    if (!root.is_object()) {
        CommonLogger::LogWarn("Data asset {0} is not an object; no skins loaded", assetName);
        return data;
    }
    // Gives a pointer into root, so nothing is copied. An absent list is accepted silently as
    // null; one of the wrong type is logged first.
    auto list = [&](const char* name) -> const json* {
        auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_array()) {
            CommonLogger::LogWarn("Data asset {0}: {1} is not a list; skipped", assetName, name);
            return nullptr;
        }
        return &*it;
    };
    // Final style of each accepted face skin by Id, after its own base was applied.
    std::map<std::string, json> baseStyles;
    if (const json* faces = list("CardFaceSkins")) {
        for (size_t i = 0; i < faces->size(); ++i) {
            const json& entry = (*faces)[i];
            CardFaceSkinData skin;
            if (!ReadHeader(entry, skin.Id, skin.IsDefault) || Painter(entry) != "ClassicFace") {
                CommonLogger::LogWarn("Data asset {0}: card face skin {1} skipped (needs an Id and a known Painter)", assetName, i);
                continue;
            }
            if (auto folder = entry.find("SkinFolder"); folder != entry.end() && folder->is_string())
                skin.SetSkinFolder(folder->get<std::string>());
            // A skin "BasedOn" an earlier one takes its style and changes only what it names.
            json styleJson = Style(entry);
            // Only skins already accepted above can be found here. With an unknown base the skin
            // is still kept, using just its own style.
            if (auto base = entry.find("BasedOn"); base != entry.end() && base->is_string()) {
                const auto found = baseStyles.find(base->get<std::string>());
                if (found == baseStyles.end()) {
                    CommonLogger::LogWarn("Data asset {0}: card face skin {1} is based on unknown skin {2}", assetName,
                                          skin.Id, base->get<std::string>());
                } else {
                    // Merge into a copy, so the stored base stays as it was for other skins. The
                    // update is shallow: base {a:1, b:2} with own {b:3} gives {a:1, b:3}, but a
                    // nested object replaces the base's object whole.
                    json merged = found->second;
                    merged.update(styleJson);
                    styleJson = std::move(merged);
                }
            }
            // Storing the merged style lets bases chain: a third skin based on this one also
            // inherits what this one inherited. A repeated Id replaces the style seen by later
            // entries.
            baseStyles[skin.Id] = styleJson;
            const CardFaceStyle style = CardFaceStyle::FromJson(styleJson);
            // Makes 52 sprites, 13 ranks for each suit in the order of Suits, so rank 1 of Hearts
            // is the 27th card added.
            for (CardSuit suit : Suits)
                for (int rank = 1; rank <= 13; ++rank) {
                    const Card card(suit, static_cast<CardType>(rank));
                    skin.Cards.push_back({suit, card.CardType, CardFacePainter::MakeSprite(card, style, skin.Id)});
                }
            data.CardFaceSkins.push_back(std::move(skin));
        }
    }
    if (const json* backs = list("CardBackSkins")) {
        for (size_t i = 0; i < backs->size(); ++i) {
            const json& entry = (*backs)[i];
            CardBackSkinData skin;
            if (!ReadHeader(entry, skin.Id, skin.IsDefault) || Painter(entry) != "LatticeBack") {
                CommonLogger::LogWarn("Data asset {0}: card back skin {1} skipped (needs an Id and a known Painter)", assetName, i);
                continue;
            }
            skin.Image = CardBackPainter::MakeSprite(CardBackStyle::FromJson(Style(entry)), skin.Id);
            data.CardBackSkins.push_back(std::move(skin));
        }
    }
    if (const json* backgrounds = list("GameBackgrounds")) {
        for (size_t i = 0; i < backgrounds->size(); ++i) {
            const json& entry = (*backgrounds)[i];
            GameBackgroundData background;
            if (!ReadHeader(entry, background.Id, background.IsDefault) || Painter(entry) != "Felt") {
                CommonLogger::LogWarn("Data asset {0}: game background {1} skipped (needs an Id and a known Painter)", assetName, i);
                continue;
            }
            // Fallback colours, set afresh for each entry so that one background's values can't
            // leak into the next. Read overwrites only the ones the style gives properly.
            Engine::Color centre = Engine::Color::FromBytes(0x2A, 0x7A, 0x4E), edge = Engine::Color::FromBytes(0x10, 0x3D, 0x26);
            SkinJson::Read(Style(entry), "Centre", centre);
            SkinJson::Read(Style(entry), "Edge", edge);
            background.Sprite = FeltPainter::MakeSprite(centre, edge, background.Id);
            data.GameBackgrounds.push_back(std::move(background));
        }
    }
    if (!data.GetDefaultCardBackSkin()) {
        CommonLogger::LogWarn("Data asset {0} marks no default card back skin", assetName);
    }
    return data;
}

SkinControllerData SkinControllerData::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        CommonLogger::LogWarn("Data asset {0} not found; no skins loaded", file.string());
        return {};
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        CommonLogger::LogWarn("Data asset {0} is not valid JSON; no skins loaded", file.string());
        return {};
    }
    return FromJson(root, file.filename().string());
}

} // namespace CorvaneLab

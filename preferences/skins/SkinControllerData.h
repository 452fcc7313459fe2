#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "preferences/skins/CardBackSkinData.h"
#include "preferences/skins/CardFaceSkinData.h"
#include "preferences/skins/GameBackgroundData.h"

namespace CorvaneLab {

// The skins the game can draw cards with (assets/skins.json). Face and back skins name a painter and
// its style; the painter fills in the pictures, drawn by code at any size.
class SkinControllerData {
public:
    static constexpr const char* AssetFileName = "skins.json";

    std::vector<CardFaceSkinData> CardFaceSkins;
    std::vector<CardBackSkinData> CardBackSkins;
    std::vector<GameBackgroundData> GameBackgrounds;

    // The first skin marked as default; null when none is.
    const CardFaceSkinData* GetDefaultCardFaceSkin() const;
    const CardBackSkinData* GetDefaultCardBackSkin() const;
    // The face skin with that id; null when none has it.
    const CardFaceSkinData* GetCardFaceSkin(const std::string& id) const;

    // Malformed entries are logged and skipped; a missing file or bad JSON gives empty data (logged).
    static SkinControllerData FromJson(const nlohmann::json& json, const std::string& assetName = AssetFileName);
    static SkinControllerData Load(const std::filesystem::path& file);
};

} // namespace CorvaneLab

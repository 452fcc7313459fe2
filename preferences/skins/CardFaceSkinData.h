#pragma once
#include <string>
#include <vector>

#include "preferences/skins/CardFaceSkinItemData.h"
#include "rules/Card.h"

namespace CorvaneLab {

// A card-face skin: one picture per card.
class CardFaceSkinData {
public:
    std::string Id = "change-this";
    bool IsDefault = false;
    std::vector<CardFaceSkinItemData> Cards;

    // The first item whose suit and rank equal the card's; null when there is none.
    const CardFaceSkinItemData* GetCard(const Card& card) const;

    // Where the pictures were authored from; not used at run time.
    const std::string& SkinFolder() const { return _skinFolder; }
    void SetSkinFolder(std::string folder) { _skinFolder = std::move(folder); }

private:
    std::string _skinFolder;
};

} // namespace CorvaneLab

#include "preferences/SkinController.h"

#include <string_view>

#include "common/CommonLogger.h"

namespace CorvaneLab {

namespace {
std::string_view SuitName(CardSuit suit) {
    switch (suit) {
    case CardSuit::None: return "None";
    case CardSuit::Diamonds: return "Diamonds";
    case CardSuit::Clubs: return "Clubs";
    case CardSuit::Hearts: return "Hearts";
    case CardSuit::Spades: return "Spades";
    }
    return {};
}

std::string RankName(CardType rank) {
    static constexpr std::string_view Names[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                                 "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    // Value 1 gives "Ace" and 13 gives "King"; anything else is printed as its number, so the
    // warning still shows what was asked for.
    const int value = static_cast<int>(rank);
    if (value >= 1 && value <= 13) return std::string(Names[value - 1]);
    return std::to_string(value);
}
} // namespace

const CardFaceSkinData* SkinController::CurrentCardFaceSkin() const {
    // The id is looked up anew on each call, so a change to Data takes effect without choosing the
    // skin again.
    if (!_faceSkinId.empty())
        if (const CardFaceSkinData* chosen = Data.GetCardFaceSkin(_faceSkinId)) return chosen;
    return Data.GetDefaultCardFaceSkin();
}

Engine::SpritePtr SkinController::GetCardSprite(const Card& card) const {
    const CardFaceSkinData* skin = CurrentCardFaceSkin();
    if (!skin) {
        CommonLogger::LogWarn("Could not find default card face skin");
        return nullptr;
    }
    const CardFaceSkinItemData* item = skin->GetCard(card);
    // An entry without an image counts as missing. The default skin is not tried here, so a gap in
    // a chosen skin gives null.
    if (!item || !item->Image) {
        CommonLogger::LogWarn("Card skin wasn't found for card {0} {1} within '{2}' skin", SuitName(card.CardSuit),
                              RankName(card.CardType), skin->Id);
        return nullptr;
    }
    return item->Image;
}

Engine::SpritePtr SkinController::GetCurrentCardBack() const {
    const CardBackSkinData* skin = Data.GetDefaultCardBackSkin();
    if (!skin || !skin->Image) {
        CommonLogger::LogWarn("Could not find default card back skin");
        return nullptr;
    }
    return skin->Image;
}

} // namespace CorvaneLab

/*
 * Tests how a card face or card back is chosen from skin data, and what is logged when no picture
 * fits. The early tests fill the controller's Data by hand with sprites named after their skin, so
 * the name of the result shows where it came from. The later ones load the shipped JSON asset, or
 * feed broken JSON to the loader. Colours are judged by painting a sprite and counting pixels in
 * its corner. Where warnings matter, a LogCapture must exist before the calls whose log it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/platform/LogCapture.h"
#include "preferences/SkinController.h"

namespace CorvaneLab {
namespace {

// Only Name is filled in; the tests that use these sprites compare names and never paint them.
Engine::SpritePtr Picture(const std::string& name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = name;
    return sprite;
}

// Each image is named after the skin id followed by the card text, so skin "first" holding the
// Queen of Hearts yields "firstQ♥". That tells apart equal cards from different skins.
CardFaceSkinData FaceSkin(const std::string& id, bool isDefault, std::vector<Card> cards) {
    CardFaceSkinData skin;
    skin.Id = id;
    skin.IsDefault = isDefault;
    for (const auto& card : cards) skin.Cards.push_back({card.CardSuit, card.CardType, Picture(id + card.ToString())});
    return skin;
}

const Card QueenOfHearts{CardSuit::Hearts, CardType::Queen};
const Card TwoOfClubs{CardSuit::Clubs, CardType::Two};

TEST(SkinController, GetCardSpriteReportsMissingSkinsAndCards) {
    struct Case {
        const char* Name;
        std::vector<CardFaceSkinData> Skins;
        Card Asked;
        const char* ExpectedSprite; // null: no picture
        const char* ExpectedWarning;
    };
    // In the last case the unmarked skin "plain" also holds the card and comes first in the list,
    // so "firstQ♥" shows that the default mark is looked at before list order, and that order then
    // settles between two marked skins.
    const Case cases[] = {
        {"no skins at all", {}, QueenOfHearts, nullptr, "Could not find default card face skin"},
        {"no skin marked default", {FaceSkin("a", false, {QueenOfHearts})}, QueenOfHearts, nullptr,
         "Could not find default card face skin"},
        {"default skin lacks the card", {FaceSkin("partial", true, {TwoOfClubs})}, QueenOfHearts, nullptr,
         "Card skin wasn't found for card Hearts Queen within 'partial' skin"},
        {"first default wins", {FaceSkin("plain", false, {QueenOfHearts}), FaceSkin("first", true, {QueenOfHearts}),
                                FaceSkin("second", true, {QueenOfHearts})},
         QueenOfHearts, "firstQ♥", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SkinController controller;
        controller.Data.CardFaceSkins = c.Skins;
        Engine::LogCapture log(false);
        const auto sprite = controller.GetCardSprite(c.Asked);
        if (c.ExpectedSprite) {
            // ASSERT leaves the test here on null, because the next line dereferences the sprite.
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->Name, c.ExpectedSprite);
            // A successful lookup must also be silent: a warning logged on the way to the right
            // picture counts as a failure.
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
        } else {
            EXPECT_EQ(sprite, nullptr);
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.ExpectedWarning)) << c.ExpectedWarning;
        }
    }
}

TEST(SkinController, GetCardMatchesSuitAndRankExactly) {
    const auto skin = FaceSkin("s", true, {{CardSuit::Hearts, CardType::Two}, {CardSuit::Clubs, CardType::Queen}});
    // Same rank of another suit, or same suit of another rank, is not the card.
    EXPECT_EQ(skin.GetCard(QueenOfHearts), nullptr);
    ASSERT_NE(skin.GetCard({CardSuit::Clubs, CardType::Queen}), nullptr);
    EXPECT_EQ(skin.GetCard({CardSuit::Clubs, CardType::Queen})->Image->Name, "sQ♣");
}

TEST(SkinController, CardBackComesFromTheDefaultBackSkin) {
    SkinController controller;
    // The unmarked skin is listed first, so simply taking the first entry would return "red".
    controller.Data.CardBackSkins = {{"red", false, Picture("red")}, {"blue", true, Picture("blue")}};
    ASSERT_NE(controller.GetCurrentCardBack(), nullptr);
    EXPECT_EQ(controller.GetCurrentCardBack()->Name, "blue");

    // The mark is cleared on a controller that has already answered with "blue". Expecting null
    // afterwards means the choice is made anew from Data on each call, not remembered from the
    // earlier one.
    controller.Data.CardBackSkins[1].IsDefault = false;
    Engine::LogCapture log(false);
    EXPECT_EQ(controller.GetCurrentCardBack(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

TEST(SkinControllerData, ShippedAssetGivesAFullDeckAndOneDefaultBack) {
    Engine::LogCapture log(false);
    const auto data = SkinControllerData::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / SkinControllerData::AssetFileName);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    SkinController controller(data);
    std::set<std::string> names;
    // Ranks are cast from 1 to 13, which relies on CardType running from Ace as 1 to King as 13
    // without gaps.
    for (CardSuit suit : {CardSuit::Diamonds, CardSuit::Clubs, CardSuit::Hearts, CardSuit::Spades})
        for (int rank = 1; rank <= 13; ++rank) {
            const auto sprite = controller.GetCardSprite({suit, static_cast<CardType>(rank)});
            ASSERT_NE(sprite, nullptr);
            EXPECT_TRUE(sprite->Paint);
            names.insert(sprite->Name);
        }
    // The set drops duplicates, so 52 names means that no two cards share one; two cards with the
    // same name would leave 51.
    EXPECT_EQ(names.size(), 52u);
    ASSERT_NE(controller.GetCurrentCardBack(), nullptr);
    EXPECT_EQ(data.GetDefaultCardBackSkin()->Id, "royal-blue");
}

// The dominant ink of the painted corner index of a card (its rank and suit).
enum class Ink { None, Red, Black, Blue, Green };
// Paints at 120 by 168 and looks only at the top left 24 by 50 pixels. Each pixel adds to at most
// one counter, and the largest counter names the ink.
Ink CornerInk(const Engine::SpritePtr& sprite) {
    const Engine::Bitmap b = sprite->Paint(120, 168);
    int red = 0, black = 0, blue = 0, green = 0;
    for (int y = 0; y < b.Height * 3 / 10; ++y)
        for (int x = 0; x < b.Width / 5; ++x) {
            const auto p = b.At(x, y);
            // Red sits in the lowest byte of a pixel, then green, then blue.
            const int r = p & 0xFF, g = (p >> 8) & 0xFF, bl = (p >> 16) & 0xFF;
            if (r > 150 && g < 80 && bl < 90) ++red;
            else if (r < 70 && g < 70 && bl < 70) ++black;
            else if (bl > r + 60 && bl > g + 30) ++blue;
            else if (g > r + 50 && g > bl + 30) ++green;
        }
    const int most = std::max({red, black, blue, green});
    // Fewer than 20 matching pixels is treated as no ink, so a few stray edge pixels cannot decide
    // the colour.
    if (most < 20) return Ink::None;
    return most == red ? Ink::Red : most == black ? Ink::Black : most == blue ? Ink::Blue : Ink::Green;
}

TEST(SkinController, TheFourColourDeckGivesEverySuitItsOwnInkAndAnUnknownChoiceKeepsTheDefault) {
    Engine::LogCapture log(false);
    SkinController controller(SkinControllerData::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets/skins.json"));
    struct Case {
        const char* Choice;
        Ink Spades, Hearts, Diamonds, Clubs;
    };
    const Case cases[] = {{"", Ink::Black, Ink::Red, Ink::Red, Ink::Black},
                          {SkinController::FourColorFaceSkinId, Ink::Black, Ink::Red, Ink::Blue, Ink::Green},
                          {"no-such-skin", Ink::Black, Ink::Red, Ink::Red, Ink::Black}};
    // The controller is kept across the cases, so their order matters. The unknown id is selected
    // right after the four-colour skin, which shows that it brings back the default look instead
    // of leaving the previous choice in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Choice);
        controller.SelectCardFaceSkin(c.Choice);
        for (CardType rank : {CardType::Ace, CardType::Seven, CardType::King}) {
            EXPECT_EQ(CornerInk(controller.GetCardSprite({CardSuit::Spades, rank})), c.Spades);
            EXPECT_EQ(CornerInk(controller.GetCardSprite({CardSuit::Hearts, rank})), c.Hearts);
            EXPECT_EQ(CornerInk(controller.GetCardSprite({CardSuit::Diamonds, rank})), c.Diamonds);
            EXPECT_EQ(CornerInk(controller.GetCardSprite({CardSuit::Clubs, rank})), c.Clubs);
        }
    }
    // The unknown choice must fall back without a warning too, as the capture covers all the
    // cases.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST(SkinControllerData, MalformedEntriesAreSkippedWithAWarning) {
    // One face entry has no Id, the other names an unknown painter, and the back skins are a
    // string instead of a list.
    const auto json = nlohmann::json::parse(R"({
        "CardFaceSkins": [ {"IsDefault": true, "Painter": "ClassicFace"}, {"Id": "x", "Painter": "Unknown"} ],
        "CardBackSkins": "not a list"
    })");
    Engine::LogCapture log(false);
    const auto data = SkinControllerData::FromJson(json, "test.json");
    EXPECT_TRUE(data.CardFaceSkins.empty());
    EXPECT_TRUE(data.CardBackSkins.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "marks no default card back skin"));
    // This is a lower bound, so the loader may log further warnings without breaking the test.
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 4u);
}

} // namespace
} // namespace CorvaneLab

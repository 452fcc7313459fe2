#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/platform/LogCapture.h"
#include "engine/text/Localization.h"
#include "table/AnimationData.h"
#include "table/TableLayout.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {
namespace {

const std::filesystem::path Assets = std::filesystem::path(GIN_SOURCE_DIR) / "assets";

// The parse result is dereferenced without a check, so the text must be valid JSON. Bad input in
// these tests is therefore well-formed JSON with wrong content.
Json::Value Parse(const char* text) { return *Json::Parse(text); }

TEST(TableDataAssets, ShippedAssetsLoadCleanlyAndFillEveryLookup) {
    Engine::LogCapture log(false);
    const UIControllerData data = UIControllerData::Load(Assets / UIControllerData::AssetFileName);
    const AnimationData animation = AnimationData::Load(Assets / AnimationData::AssetFileName);
    // Both loads write to the same log, so one count covers both assets. A refused entry is
    // logged, so zero also means that nothing in them fell back to a default for that reason.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);

    EXPECT_GE(data.CombinationColors.size(), 3u);
    for (ActionNames id : {ActionNames::Pass, ActionNames::Knock, ActionNames::Gin, ActionNames::BigGin})
        EXPECT_NE(data.GetActionButtonAppearance(id), nullptr) << ActionNamesName(id);
    EXPECT_NE(data.GetGinLayoutAppearance(ActionNames::Gin), nullptr);
    EXPECT_NE(data.GetGinLayoutAppearance(ActionNames::BigGin), nullptr);
    // An optional stays empty when its entry is refused, as the half-filled HintButtonGradient
    // does further down.
    EXPECT_TRUE(data.HintButtonGradient.has_value());
    EXPECT_TRUE(data.TipBackgroundGradient.has_value());
    EXPECT_TRUE(data.UndercutAppearance.has_value());
    EXPECT_FLOAT_EQ(animation.CardRevealAnimationDuration, 0.3f);
}

TEST(TableDataAssets, MissingOrBrokenFilesGiveDefaultsWithAWarning) {
    Engine::LogCapture log(false);
    const UIControllerData missing = UIControllerData::Load(Assets / "no_such_asset.json");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "could not open"));
    // These are the built-in defaults; the same 10 comes back below when the entry holds a string.
    EXPECT_EQ(missing.StartShowingCounterAt, 10);
    EXPECT_EQ(missing.AIActionDelays.size(), 7u);

    // The text parses, but its root is an array and not an object, so no field is read and the
    // interval keeps its default.
    const AnimationData notObject = AnimationData::FromJson(Parse("[1, 2]"));
    EXPECT_FLOAT_EQ(notObject.CardReceiveInterval, 0.05f);
}

TEST(TableDataAssets, BadEntriesAreLoggedAndKeepTheirDefaults) {
    Engine::LogCapture log(false);
    const UIControllerData data = UIControllerData::FromJson(Parse(R"({
        "StartShowingCounterAt": "ten",
        "PlayerMeldCardSpacing": -40.5,
        "ScoreboardDrawTextColor": "#12345",
        "ScoreboardWinningTextColor": [0, 1, 0],
        "HintButtonGradient": { "StartColor": "#FFFFFF" },
        "BeforeDisclosureDelaySeconds": -1,
        "CombinationColors": [ { "OverlayColor": "#FF000080" }, 7, { "HighlightColor": [0, 0, 1, 1] } ],
        "AIActionDelays": [ { "ActionId": "Knock", "DelayBeforeActionSeconds": 0.7 }, { "ActionId": "Shuffle" } ]
    })"));
    EXPECT_EQ(data.StartShowingCounterAt, 10);
    EXPECT_FLOAT_EQ(data.PlayerMeldCardSpacing, -40.5f);  // floats are not truncated
    // Five hex digits do not make a colour, so the default white stays.
    EXPECT_EQ(data.ScoreboardDrawTextColor, Engine::Color::White());
    // An array of three numbers is accepted and gets alpha 1.
    EXPECT_EQ(data.ScoreboardWinningTextColor, Engine::Color(0, 1, 0, 1));
    // A gradient with only one of its ends is refused as a whole, not kept half filled.
    EXPECT_FALSE(data.HintButtonGradient.has_value());
    // A negative delay is refused although it is a number, which leaves the default 0.5.
    EXPECT_FLOAT_EQ(data.BeforeDisclosureDelaySeconds, 0.5f);
    // The malformed colour list item is skipped, the others are kept in order.
    ASSERT_EQ(data.CombinationColors.size(), 2u);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(data.CombinationColors[0].OverlayColor.A, 128 / 255.0f, 1e-6);
    EXPECT_EQ(data.CombinationColors[1].HighlightColor, Engine::Color(0, 0, 1, 1));
    // An entry naming no action is dropped; the asset's list replaces the default one.
    ASSERT_EQ(data.AIActionDelays.size(), 1u);
    EXPECT_FLOAT_EQ(data.GetAIDelayBeforeAction(ActionNames::Knock), 0.7f);
    // Pass has no entry in the replaced list, and a missing entry means no delay.
    EXPECT_FLOAT_EQ(data.GetAIDelayBeforeAction(ActionNames::Pass), 0.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "StartShowingCounterAt"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ScoreboardDrawTextColor"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "BeforeDisclosureDelaySeconds"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AIActionDelays"));
}

TEST(TableDataAssets, LayoutLoadsCleanlyAndRefusesUnusableCardSizes) {
    {
        // The inner scope ends this capture before the next one starts, so the warnings of the two
        // loads stay apart.
        Engine::LogCapture log(false);
        const TableLayout layout = TableLayout::Load(Assets / TableLayout::AssetFileName);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
        EXPECT_GT(layout.CardSize.X, 100);
    }
    Engine::LogCapture log(false);
    const TableLayout layout = TableLayout::FromJson(Parse(R"({ "CardSize": { "X": 0, "Y": 5 },
        "PlayerPosition": { "CardPositionY": "low", "Scale": 0 } })"));
    // A zero X refuses the whole size, so the valid Y of 5 is not kept either. Comparing with a
    // fresh TableLayout lets the defaults change without editing this test.
    EXPECT_EQ(layout.CardSize, TableLayout().CardSize);
    EXPECT_FLOAT_EQ(layout.PlayerPosition.CardPositionY, TableLayout().PlayerPosition.CardPositionY);
    EXPECT_FLOAT_EQ(layout.PlayerPosition.Scale.X, TableLayout().PlayerPosition.Scale.X);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "CardPositionY"));
    // StockPosition does not occur in the JSON at all: an absent entry is logged too.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "StockPosition"));
}

// A colour is a string or, for an opacity finer than a byte, a colour with its alpha; a bad one is
// named in the log and the whole default kept.
TEST(TableDataAssets, LayoutColoursAreReadByNameAndABadOneKeepsItsDefault) {
    Engine::LogCapture log(false);
    const TableLayout layout = TableLayout::FromJson(Parse(R"({ "Colours": {
        "CardGlow": "#12345",
        "TabText": "#FF000080",
        "Shadow": { "Colour": "#102030", "Alpha": 0.35 },
        "StockBadge": { "Colour": "red", "Alpha": 0.5 },
        "PanelFill": { "Colour": "#102030", "Alpha": 1.5 },
        "DiscardSlot": { "Colour": "#102030" },
        "ScoreText": [1, 0, 0]
      },
      "Tall": { "Colours": { "CardEdge": "#010203" } } })"));
    const TableColours defaults;
    const TableColours& colours = layout.Colours;
    const struct {
        const char* Name;
        Engine::Color Read, Expected;
        bool Logged;
    } cases[] = {
        {"CardGlow", colours.CardGlow, defaults.CardGlow, true},
        {"TabText", colours.TabText, {1, 0, 0, 128 / 255.0f}, false},
        {"Shadow", colours.Shadow, {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 0.35f}, false},
        {"StockBadge", colours.StockBadge, defaults.StockBadge, true},
        {"PanelFill", colours.PanelFill, defaults.PanelFill, true},
        {"DiscardSlot", colours.DiscardSlot, defaults.DiscardSlot, true},
        {"ScoreText", colours.ScoreText, {1, 0, 0, 1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Read, c.Expected) << c.Name;
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, c.Name), c.Logged) << c.Name;
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "CardEdge")) << "a wide entry left out is named";
    ASSERT_NE(layout.Tall, nullptr);
    EXPECT_EQ(layout.Tall->Colours.CardEdge, TableColours::Rgb(0x010203));
    EXPECT_EQ(layout.Tall->Colours.TabText, colours.TabText) << "the tall section keeps the wide colours it leaves out";
}

// The relayout moves pieces but does not resize them: sizes come from the top level only.
TEST(TableDataAssets, PieceSizesAreTheSameInEveryArrangement) {
    Engine::LogCapture log(false);
    const TableLayout layout = TableLayout::FromJson(Parse(R"({
        "Pieces": { "ScoreSize": { "X": 300, "Y": 100 }, "ShowcaseSize": -5 },
        "Tall": { "Pieces": { "ScoreSize": { "X": 200, "Y": 80 } } } })"));
    EXPECT_EQ(layout.Pieces.ScoreSize, Engine::Vec2(300, 100));
    EXPECT_FLOAT_EQ(layout.Pieces.ShowcaseSize, TablePieces().ShowcaseSize);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ShowcaseSize"));
    ASSERT_NE(layout.Tall, nullptr);
    EXPECT_EQ(layout.Tall->Pieces.ScoreSize, Engine::Vec2(300, 100));
}

// The tall section lists only what differs from the wide arrangement and is chosen for windows
// narrower than its threshold; the shipped one keeps every piece inside its reference size.
TEST(TableDataAssets, TheTallArrangementIsReadOverTheWideOneAndChosenByShape) {
    Engine::LogCapture log(false);
    const TableLayout layout = TableLayout::FromJson(Parse(R"({ "StockPosition": { "X": -100, "Y": 0 },
        "ScorePosition": { "X": -700, "Y": 450 },
        "Tall": { "BelowAspect": 1.4, "ScorePosition": { "X": -400, "Y": 380 },
                  "Widgets": { "SettingsButton": { "X": 500, "Y": 400, "Scale": 0.8 } } } })"));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Tall")) << "missing members of the tall section are the wide ones";
    ASSERT_NE(layout.Tall, nullptr);
    EXPECT_EQ(layout.Tall->ScorePosition, Engine::Vec2(-400, 380));
    EXPECT_EQ(layout.Tall->StockPosition, Engine::Vec2(-100, 0));
    EXPECT_EQ(layout.Tall->Widgets.at("SettingsButton").Position, Engine::Vec2(500, 400));
    EXPECT_FLOAT_EQ(layout.Tall->Widgets.at("SettingsButton").Scale, 0.8f);
    EXPECT_TRUE(layout.Widgets.empty());
    const struct {
        float Aspect;
        bool Tall;
    } shapes[] = {{4.0f / 3, true}, {1.25f, true}, {1.39f, true}, {1.4f, false}, {16.0f / 9, false}, {0, false}};
    for (const auto& shape : shapes)
        EXPECT_EQ(&layout.For(shape.Aspect) == layout.Tall.get(), shape.Tall) << shape.Aspect;
    const TableLayout wideOnly;
    EXPECT_EQ(&wideOnly.For(4.0f / 3), &wideOnly) << "no tall section: always the wide one";

    const TableLayout shipped = TableLayout::Load(Assets / TableLayout::AssetFileName);
    ASSERT_NE(shipped.Tall, nullptr);
    const TableLayout& tall = *shipped.Tall;
    EXPECT_LT(tall.ReferenceResolution.X / tall.ReferenceResolution.Y, shipped.TallBelowAspect);
    const Engine::Vec2 half = tall.ReferenceResolution * 0.5f;
    const std::pair<const char*, Engine::Vec2> places[] = {
        {"stock", tall.StockPosition}, {"discard", tall.DiscardPosition}, {"action", tall.ActionButtonPosition},
        {"hint", tall.HintButtonPosition}, {"score", tall.ScorePosition}, {"deal label", tall.DealLabelPosition},
        {"new game", tall.NewGameButtonPosition}, {"cards button", tall.CardsButtonPosition},
        {"player profile", tall.PlayerProfilePosition}, {"opponent profile", tall.OpponentProfilePosition},
        {"player deadwood", tall.PlayerDeadwoodPosition}, {"player call", tall.PlayerCallOffset},
        {"opponent call", tall.OpponentCallOffset}, {"bottom tip", tall.BottomTipPosition}};
    for (const auto& [name, at] : places)
        EXPECT_TRUE(std::abs(at.X) < half.X && std::abs(at.Y) < half.Y) << name << " at " << at.X << "," << at.Y;
    for (const auto& [name, place] : tall.Widgets)
        EXPECT_TRUE(std::abs(place.Position.X) < half.X && std::abs(place.Position.Y) < half.Y) << name;
    // Every popup of the game fits the popups' reference size of the tall arrangement.
    EXPECT_GE(tall.PopupReferenceResolution.X, 1400);
}

TEST(TableDataAssets, Queries) {
    UIControllerData data;
    EXPECT_FLOAT_EQ(data.GetAIDelayBeforeAction(ActionNames::Layoff), 0.0f);
    EXPECT_EQ(data.GetFormattedScore(0, Engine::Localization::Instance()), "-");
    EXPECT_EQ(data.GetFormattedScore(-25, Engine::Localization::Instance()), "-25");
    data.ScoreboardShowDashInsteadOfZero = false;
    EXPECT_EQ(data.GetFormattedScore(0, Engine::Localization::Instance()), "0");

    data.ScoreboardWinningTextColor = Engine::Color(0, 1, 0, 1);
    data.ScoreboardLosingTextColor = Engine::Color(1, 0, 0, 1);
    data.ScoreboardDrawTextColor = Engine::Color(0, 0, 1, 1);
    EXPECT_EQ(data.GetScoreboardTextColor(5, 5), data.ScoreboardDrawTextColor);
    EXPECT_EQ(data.GetScoreboardTextColor(6, 5), data.ScoreboardWinningTextColor);
    EXPECT_EQ(data.GetScoreboardTextColor(4, 5), data.ScoreboardLosingTextColor);

    {
        Engine::LogCapture log(false);
        EXPECT_EQ(data.GetCombinationColor(0), ComboColor());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No combination colors defined"));
    }
    data.CombinationColors = {{Engine::Color(1, 0, 0, 1), {}}, {Engine::Color(0, 1, 0, 1), {}},
                              {Engine::Color(0, 0, 1, 1), {}}};
    EXPECT_EQ(data.GetCombinationColor(7).OverlayColor, Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(data.GetCombinationColor(-1).OverlayColor, Engine::Color(0, 0, 1, 1));
}

} // namespace
} // namespace CorvaneLab

/*
 * Checks how the table's settings are read from JSON and queried. Shipped asset files go through
 * Load and must produce no warning, while inline text goes through Parse and FromJson to show what
 * happens to wrong values. The loading tests open a LogCapture before they load, because the
 * warnings are counted or searched afterwards. The last test mostly sets its data in code and
 * checks the lookups by themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/LogCapture.h"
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

TEST(TableDataAssets, Queries) {
    UIControllerData data;
    EXPECT_FLOAT_EQ(data.GetAIDelayBeforeAction(ActionNames::Layoff), 0.0f);
    EXPECT_EQ(data.GetFormattedScore(0), "-");
    EXPECT_EQ(data.GetFormattedScore(-25), "-25");
    data.ScoreboardShowDashInsteadOfZero = false;
    EXPECT_EQ(data.GetFormattedScore(0), "0");

    data.ScoreboardWinningTextColor = Engine::Color(0, 1, 0, 1);
    data.ScoreboardLosingTextColor = Engine::Color(1, 0, 0, 1);
    data.ScoreboardDrawTextColor = Engine::Color(0, 0, 1, 1);
    // The first score is the one being judged: 6 against 5 wins, 4 against 5 loses. Three
    // different colours make a mixed-up result visible.
    EXPECT_EQ(data.GetScoreboardTextColor(5, 5), data.ScoreboardDrawTextColor);
    EXPECT_EQ(data.GetScoreboardTextColor(6, 5), data.ScoreboardWinningTextColor);
    EXPECT_EQ(data.GetScoreboardTextColor(4, 5), data.ScoreboardLosingTextColor);

    {
        Engine::LogCapture log(false);
        // The list is still empty here, so there is nothing to wrap the index around; the result
        // is a default colour and a warning.
        EXPECT_EQ(data.GetCombinationColor(0), ComboColor());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No combination colors defined"));
    }
    data.CombinationColors = {{Engine::Color(1, 0, 0, 1), {}}, {Engine::Color(0, 1, 0, 1), {}},
                              {Engine::Color(0, 0, 1, 1), {}}};
    // Indexes wrap around the list: 7 modulo 3 is 1, the green entry.
    EXPECT_EQ(data.GetCombinationColor(7).OverlayColor, Engine::Color(0, 1, 0, 1));
    // A negative index wraps to the end: -1 gives entry 2, the blue one. The plain C++ remainder
    // would be -1, outside the list.
    EXPECT_EQ(data.GetCombinationColor(-1).OverlayColor, Engine::Color(0, 0, 1, 1));
}

} // namespace
} // namespace CorvaneLab

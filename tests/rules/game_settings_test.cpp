/*
 * Checks how rule and debug settings are read from JSON, and what happens when the text, the root
 * value or a single entry is wrong. A LogCapture is set up before each load, so a test can compare
 * both the resulting values and the warnings. Files go through Load, in-memory text goes through
 * FromJson, and whole objects are compared by their ToJson output. The debug part also deals the
 * shipped test round on a game table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/LogCapture.h"
#include "rules/GameSettings.h"

using namespace CorvaneLab;

namespace {

std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is returned. A file of the same name is overwritten.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace

TEST(GameSettingsAsset, ShippedAssetLoadsWithoutWarnings) {
    Engine::LogCapture log(false);
    const GameSettings settings =
        GameSettings::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / GameSettings::AssetFileName);
    // The value checks alone would not prove that an entry was read: CardsPerHand, for one, falls
    // back to the same 10 when its entry is bad. Zero warnings rules that out.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(settings.CardsPerHand, 10);
    EXPECT_EQ(settings.MinCardsInStock, 2);
    EXPECT_TRUE(settings.DrawWhenMinCardsInStock);
    EXPECT_EQ(settings.KnockThreshold, 10);
    EXPECT_EQ(settings.GinReward, 25);
    EXPECT_EQ(settings.BigGinReward, 50);
    EXPECT_EQ(settings.UndercutReward, 25);
    EXPECT_EQ(settings.BoxBonus, 25);
    EXPECT_EQ(settings.GameBonus, 100);
    EXPECT_EQ(settings.CardSortOrder, CardSortOrder::Value);
    EXPECT_EQ(settings.AnalyticsQuestRange, 100);
    EXPECT_FALSE(settings.PrivacyPolicyUrl.empty());
}

TEST(GameSettingsAsset, BadEntriesAreLoggedAndKeepTheirDefaults) {
    Engine::LogCapture log(false);
    // Entries are judged one by one, so the good GameBonus is still taken although others fail.
    const GameSettings settings = GameSettings::FromJson(Json::Value::parse(R"({
        "CardsPerHand": "ten",
        "MinCardsInStock": 4,
        "DrawWhenMinCardsInStock": 1,
        "KnockThreshold": -3,
        "GinReward": 30,
        "BigGinReward": 2.5,
        "CardSortOrder": "Suit",
        "GameBonus": 150
    })"));
    EXPECT_EQ(settings.CardsPerHand, 10);              // wrong type
    EXPECT_EQ(settings.MinCardsInStock, 4);
    EXPECT_TRUE(settings.DrawWhenMinCardsInStock);     // a number is not a flag
    EXPECT_EQ(settings.KnockThreshold, 10);            // negative
    EXPECT_EQ(settings.GinReward, 30);
    EXPECT_EQ(settings.BigGinReward, 50);              // not a whole number
    EXPECT_EQ(settings.CardSortOrder, CardSortOrder::Suit);
    EXPECT_EQ(settings.GameBonus, 150);
    EXPECT_EQ(settings.UndercutReward, 25);            // missing
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "CardsPerHand"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "KnockThreshold"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "BigGinReward"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "UndercutReward is missing"));
    // GinReward is also the tail of BigGinReward, which does log a warning, so the word before the
    // name is needed to tell the two apart.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "entry GinReward"));
}

TEST(GameSettingsAsset, UnreadableFilesGiveTheDefaults) {
    Engine::LogCapture log(false);
    const auto missing = std::filesystem::temp_directory_path() / "gin_no_such_settings.json";
    std::filesystem::remove(missing);
    EXPECT_EQ(GameSettings::Load(missing).ToJson(), GameSettings().ToJson());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "could not open"));

    // Drops the warnings of the previous load, so the next check can be met only by the new one.
    log.Clear();
    const auto broken = WriteTemp("gin_broken_settings.json", "{\"CardsPerHand\": 10,");
    EXPECT_EQ(GameSettings::Load(broken).ToJson(), GameSettings().ToJson());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "not valid JSON"));

    log.Clear();
    // This text parses, so the load gets past the syntax check and fails on the type of the root
    // value.
    const auto array = WriteTemp("gin_array_settings.json", "[1, 2]");
    EXPECT_EQ(GameSettings::Load(array).ToJson(), GameSettings().ToJson());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "expected an object"));
    std::filesystem::remove(broken);
    std::filesystem::remove(array);
}

TEST(GameSettingsAsset, WrittenSettingsReadBackAlike) {
    GameSettings settings;
    // 7 here and false below differ from the defaults 10 and true, so losing either on the way
    // would show up.
    settings.KnockThreshold = 7;
    settings.CardSortOrder = CardSortOrder::Suit;
    settings.DrawWhenMinCardsInStock = false;
    Engine::LogCapture log(false);
    EXPECT_EQ(GameSettings::FromJson(settings.ToJson()).ToJson(), settings.ToJson());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "rules/DebugSettings.h"
#include "rules/game_fixture.h"

TEST(DebugSettingsAsset, ShippedTestRoundDeals) {
    Engine::LogCapture log(false);
    const DebugSettings settings =
        DebugSettings::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / DebugSettings::AssetFileName);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_FALSE(settings.UseTestRound);
    ASSERT_TRUE(settings.TestRound && settings.TestRound->CardSet);
    EXPECT_EQ(settings.TestRound->CardSet->PlayerCards.size(), 6u);

    // Seeding comes before the table is built, so draws from the shared generator repeat from run
    // to run.
    Engine::Random::SeedShared(4);
    CorvaneLab::GameTest::Table table;
    ASSERT_TRUE(table.Manager.TryApplyTutorialRound(&*settings.TestRound));
    EXPECT_EQ(CorvaneLab::GameTest::Text(table.Save().DiscardPile), "8♥");
    EXPECT_EQ(table.AllCards().size(), 52u);

    // Switches act only in development builds.
    DebugSettings on;
    on.ShowOpponentHand = true;
    // Holds in both kinds of build: the switch stays true in a development build and reads false
    // elsewhere.
    EXPECT_EQ(on.Effective().ShowOpponentHand, Engine::Log::IsDevBuild());
}

TEST(DebugSettingsAsset, BadEntriesAreSkipped) {
    Engine::LogCapture log(false);
    const DebugSettings settings =
        DebugSettings::FromJson(Json::Value::parse(R"({"DebugAI": true, "ShowOpponentHand": "yes", "TestRound": 5})"));
    EXPECT_TRUE(settings.DebugAI);
    EXPECT_FALSE(settings.ShowOpponentHand);
    EXPECT_FALSE(settings.TestRound.has_value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ShowOpponentHand"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "TestRound"));
}

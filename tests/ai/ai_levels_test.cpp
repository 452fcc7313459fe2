// The levels asset: the shipped file and how bad entries are read.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ai/AIControllerData.h"
#include "ai/AILevelSelector.h"
#include "engine/platform/LogCapture.h"

namespace CorvaneLab {
namespace {

// GIN_SOURCE_DIR makes the path point into the source tree, so the tests read the real asset
// whatever directory they are started from.
const std::filesystem::path ShippedAsset = std::filesystem::path(GIN_SOURCE_DIR) / "assets" / AIControllerData::AssetName;

TEST(LevelsAssetTest, ShippedLevelsLoadCleanly) {
    Engine::LogCapture log(false);
    const std::optional<AIControllerData> data = AIControllerData::LoadFromFile(ShippedAsset);
    ASSERT_TRUE(data.has_value());
    // A list that falls back to its starting rules logs a warning, as the sparse level further
    // down shows, so a count of zero also proves that the shipped file spells out its lists.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0u);

    const std::vector<AILevel> visible = AILevelSelector(*data).GetVisibleLevels();
    // This has to be an ASSERT, because back() below needs a non-empty vector.
    ASSERT_GE(visible.size(), 5u);
    std::set<int> numbers;
    int defaults = 0;
    for (const AILevel& level : data->AILevels) {
        EXPECT_FALSE(level.Id.empty()) << level.Level;
        // insert() reports false in second when the number is already in the set, which is how a
        // repeated level number shows up.
        EXPECT_TRUE(numbers.insert(level.Level).second) << "level " << level.Level << " twice";
        defaults += level.IsDefault ? 1 : 0;
        // Every list is present: no level relies on a fallback.
        EXPECT_TRUE(level.TakeCardBringsDeadwoodRules.has_value()) << level.Level;
        EXPECT_EQ(level.DiscardCardValues.size(), 13u) << level.Level;
    }
    EXPECT_EQ(defaults, 1);
    // Strictly rising numbers rule out duplicates and also make back() the strongest visible
    // level, which the search checks below depend on.
    for (std::size_t i = 1; i < visible.size(); ++i) EXPECT_LT(visible[i - 1].Level, visible[i].Level);
    // The strongest level searches; the rule-list levels below it do not.
    EXPECT_TRUE(visible.back().Search.has_value());
    // The bound i + 1 < size() leaves out the last level, the one just required to have a search
    // budget.
    for (std::size_t i = 0; i + 1 < visible.size(); ++i) EXPECT_FALSE(visible[i].Search.has_value()) << visible[i].Level;
    EXPECT_EQ(data->HintAILevel.Level, 1000);
    EXPECT_EQ(data->HintAILevel.Id, "Hint");
    // The hint level is kept apart from AILevels, so its number 1000 must not be taken by an
    // ordinary level.
    EXPECT_EQ(numbers.count(1000), 0u);
    EXPECT_TRUE(data->KnockWhenPossible);
}

TEST(LevelsAssetTest, AssetFormRoundTrips) {
    const std::optional<AIControllerData> data = AIControllerData::LoadFromFile(ShippedAsset);
    ASSERT_TRUE(data.has_value());
    // The comparison is between parsed objects, not JSON text, so member order and number
    // formatting in the file do not matter.
    const AIControllerData again = AIControllerData::FromJson(data->ToJson());
    EXPECT_EQ(again.AILevels, data->AILevels);
    EXPECT_EQ(again.HintAILevel, data->HintAILevel);
    EXPECT_EQ(again.AILevelPickAutomaticRules, data->AILevelPickAutomaticRules);
}

TEST(LevelsAssetTest, MissingListsFallBackNullListsAreAbsentBadEntriesAreSkipped) {
    // Five entries go in and two come out. Levels 3 and 4 are kept, while the entry without a
    // number, the second level 3 and the plain string are dropped. Level 4 names DiscardCardValues
    // twice, and the checks below expect the later list, not the null.
    const Json::Value json = Json::Value::parse(R"({
      "AILevels": [
        {"Level": 3, "Id": "Sparse"},
        {"Level": 4, "Id": "Explicit", "TakeCardBringsDeadwoodRules": null, "DiscardCardValues": null,
         "TakeCardCheckMeldRules": [{"MeldType": "Run", "CardCount": 3, "Probability": 100},
                                    {"MeldType": "Triangle", "CardCount": 3, "Probability": 100},
                                    {"MeldType": 1, "CardCount": 3, "Probability": 50.5},
                                    {"CardCount": 3, "Probability": 100}, 7],
         "DiscardCardValues": [{"CardType": "Queen", "Value": -2}, {"CardType": 14, "Value": 1}]},
        {"Id": "No number"},
        {"Level": 3, "Id": "Again"},
        "not a level"
      ]
    })");
    Engine::LogCapture log(false);
    const AIControllerData data = AIControllerData::FromJson(json);
    ASSERT_EQ(data.AILevels.size(), 2u);

    const AILevel& sparse = data.AILevels[0];
    // The Id shows which of the two level 3 entries survived: the first one wins and "Again" is
    // dropped.
    EXPECT_EQ(sparse.Id, "Sparse");
    EXPECT_EQ(sparse.TakeCardCheckMeldRules, AILevel::DefaultTakeCardCheckMeldRules());
    EXPECT_EQ(sparse.TakeCardBringsDeadwoodRules, AILevel::DefaultTakeCardBringsDeadwoodRules());
    EXPECT_EQ(sparse.DiscardCardSameSuitValues, AILevel::DefaultDiscardCardSameSuitValues());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AI level 3 (Sparse) has no TakeCardBringsDeadwoodRules; using the starting rules"));

    const AILevel& explicitLevel = data.AILevels[1];
    // An explicit null means that the level has no such rules, whereas a member left out, as in
    // level 3, gets the default list.
    EXPECT_FALSE(explicitLevel.TakeCardBringsDeadwoodRules.has_value());
    // Entries 0 and 2 survive, the latter because MeldType may also be a number and 1 reads as
    // Set. Entry 1 has an unknown name, entry 3 has no MeldType and entry 4 is not an object, and
    // dropping them does not cost the level its good entries.
    EXPECT_EQ(explicitLevel.TakeCardCheckMeldRules,
              (std::vector<TakeCardCheckMeldRule>{{MeldTypes::Run, 3, 100.0f}, {MeldTypes::Set, 3, 50.5f}}));
    // Card type 14 lies past the King, so only the Queen entry is kept.
    EXPECT_EQ(explicitLevel.DiscardCardValues, (std::vector<DiscardCardValue>{{CardType::Queen, -2.0f}}));
    // The index in the message counts from 0 in the list as written, so entry 1 is the "Triangle"
    // one.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "entry 1 of TakeCardCheckMeldRules is malformed"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no Level number"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AI level 3 is defined twice"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AI controller data has no HintAILevel"));

    // Missing members keep the asset's starting values.
    EXPECT_TRUE(data.KnockWhenPossible);
    EXPECT_EQ(data.HintAILevel.Level, 1000);
    EXPECT_EQ(data.AILevelPickAutomaticRules.size(), 2u);
}

// A search budget that is missing a member, not a whole number, zero, negative or beyond its bound is
// refused with one warning naming the level, which then plays by the rule lists of the strongest
// rule-list level below it (keeping its own number, id and visibility).
TEST(LevelsAssetTest, BadSearchBudgetsAreRefusedAndTheLevelPlaysByTheRulesBelow) {
    // Starting from the shipped data, which loads without warnings, means that a warning further
    // down can only come from the changed budget.
    const std::optional<AIControllerData> shipped = AIControllerData::LoadFromFile(ShippedAsset);
    ASSERT_TRUE(shipped.has_value());
    Json::Value json = shipped->ToJson();
    // The pointer refers to an element of the AILevels array inside json. It stays valid because
    // the test only replaces that element's Search member and never adds or removes levels.
    Json::Value* top = nullptr;
    for (Json::Value& level : json["AILevels"])
        if (level.contains("Search")) top = &level;
    ASSERT_NE(top, nullptr) << "the shipped asset has a searching level";
    const int number = (*top)["Level"].get<int>();
    const std::string name = "AI level " + std::to_string(number) + " (" + (*top)["Id"].get<std::string>() + ")";
    const AILevel* rulesBelow = nullptr;
    // Finds the expected donor independently of the loader: among levels without a search and with
    // a lower number, the one with the highest number.
    for (const AILevel& level : shipped->AILevels)
        if (!level.Search && level.Level < number && (rulesBelow == nullptr || level.Level > rulesBelow->Level)) rulesBelow = &level;
    ASSERT_NE(rulesBelow, nullptr);

    // The budgets are in turn a zero, a negative number, a depth beyond the bound, a fraction, a
    // string, a missing Samples and an array in place of an object.
    for (const char* budget : {R"({"Samples": 0, "RolloutDepth": 1})", R"({"Samples": -5, "RolloutDepth": 1})",
                               R"({"Samples": 24, "RolloutDepth": 100000})", R"({"Samples": 2.5, "RolloutDepth": 1})",
                               R"({"Samples": "many", "RolloutDepth": 1})", R"({"RolloutDepth": 1})", R"([24, 1])"}) {
        (*top)["Search"] = Json::Value::parse(budget);
        // A new capture for each budget keeps the count of exactly one warning from adding up over
        // the passes.
        Engine::LogCapture log(false);
        const AIControllerData data = AIControllerData::FromJson(json);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << budget;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, name)) << budget;
        // The selector is a temporary that is gone after this statement, so the checks below rely
        // on the pointer referring to data, which lives until the end of the pass.
        const AILevel* level = AILevelSelector(data).GetLevel(number);
        ASSERT_NE(level, nullptr) << budget;
        EXPECT_FALSE(level->Search.has_value()) << budget;
        EXPECT_EQ(level->Id, (*top)["Id"].get<std::string>());
        EXPECT_TRUE(level->Visible);
        EXPECT_EQ(level->DiscardCardValues, rulesBelow->DiscardCardValues) << budget;
        EXPECT_EQ(level->TakeCardCheckMeldRules, rulesBelow->TakeCardCheckMeldRules) << budget;
    }
    (*top)["Search"] = Json::Value::parse(R"({"Samples": 8, "RolloutDepth": 2})");
    // The same JSON with a valid budget loads without a warning, which shows that the refusals
    // above came from the budget values and not from the rest of the edited data.
    Engine::LogCapture log(false);
    const AIControllerData data = AIControllerData::FromJson(json);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(AILevelSelector(data).GetLevel(number)->Search, (SearchBudget{8, 2}));
}

TEST(LevelsAssetTest, UnreadableFilesGiveNoData) {
    Engine::LogCapture log(false);
    EXPECT_FALSE(AIControllerData::LoadFromFile(std::filesystem::path(GIN_BINARY_DIR) / "no-such-levels.json"));
    const auto broken = std::filesystem::path(GIN_BINARY_DIR) / "broken-levels.json";
    {
        std::FILE* file = std::fopen(broken.string().c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("{\"AILevels\": [", file);
        // Closing the file flushes the text to disk, so this must happen before LoadFromFile reads
        // it.
        std::fclose(file);
    }
    EXPECT_FALSE(AIControllerData::LoadFromFile(broken));
    // One error for the file that does not exist and one for the JSON that stops inside its array.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    std::filesystem::remove(broken);
}

} // namespace
} // namespace CorvaneLab

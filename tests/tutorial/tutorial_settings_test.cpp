// The tutorial asset: the shipped one loads without a warning; a damaged one keeps what is sound, logs
// one warning naming the entry, and leaves the damaged round to a normal deal.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/platform/LogCapture.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial_fixture.h"

namespace CorvaneLab::TutorialTest {
namespace {

// Parses the file anew on each call, so the damage done for one case cannot reach the next.
Json::Value ShippedJson() {
    std::ifstream in(AssetFile());
    return Json::Value::parse(in);
}

// Writes a card the way the asset does, as two enum numbers.
Json::Value CardJson(CardSuit suit, CardType type) {
    return Json::Value{{"CardSuit", static_cast<int>(suit)}, {"CardType", static_cast<int>(type)}};
}

TEST(TutorialSettingsTest, ShippedAssetLoadsWholeWithoutWarnings) {
    Engine::LogCapture log(false);
    const TutorialSettings settings = TutorialSettings::Load(AssetFile());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    ASSERT_EQ(settings.TutorialRounds.size(), 3u);
    for (const auto& round : settings.TutorialRounds) EXPECT_TRUE(round.has_value());
    ASSERT_TRUE(settings.TutorialStages.has_value());
    for (TutorialStage stage : AllTutorialStages()) {
        // Splash is the one stage the asset need not describe.
        if (stage == TutorialStage::Splash) continue;
        EXPECT_TRUE(std::any_of(settings.TutorialStages->begin(), settings.TutorialStages->end(),
                                [stage](const TutorialStageData& d) { return d.Stage == stage; }))
            << TutorialStageName(stage);
    }
}

TEST(TutorialSettingsTest, DamagedEntriesAreNamedAndLeftOut) {
    // One edit to the sound asset, with the single warning and the single lost round it may cause.
    struct Case {
        const char* Name;
        std::function<void(Json::Value&)> Damage;
        const char* Entry;  // the warning names it
        int BrokenRound;    // -1: every round survives
    };
    // A scripted card that does not fit is charged to the round that needs it:
    // SecondRoundOpponentCardToDiscard3 breaks TutorialRounds[1]. Damage outside the deals has -1
    // and costs no round.
    const std::vector<Case> cases = {
        {"missing round", [](Json::Value& j) { j["TutorialRounds"].erase(2); }, "TutorialRounds[2]", 2},
        {"null round", [](Json::Value& j) { j["TutorialRounds"][1] = nullptr; }, "TutorialRounds[1]", 1},
        {"short deck", [](Json::Value& j) { j["TutorialRounds"][0]["CardSet"]["StockPile"].erase(0); },
         "TutorialRounds[0]", 0},
        {"card named twice",
         [](Json::Value& j) {
             auto& set = j["TutorialRounds"][2]["CardSet"];
             // Overwriting keeps the number of cards right while one card appears twice and
             // another is gone, so counting alone would not notice it.
             set["StockPile"][0] = set["PlayerCards"][0];
         },
         "TutorialRounds[2]", 2},
        {"scripted discard not held", [](Json::Value& j) { j["FirstRoundFirstCardToDiscard"] = CardJson(CardSuit::Hearts, CardType::Two); },
         "TutorialRounds[0]", 0},
        {"computer's scripted card elsewhere",
         [](Json::Value& j) { j["SecondRoundOpponentCardToDiscard3"] = CardJson(CardSuit::Clubs, CardType::Two); },
         "TutorialRounds[1]", 1},
        {"wrong dealer", [](Json::Value& j) { j["TutorialRounds"][2]["IsPlayerDealer"] = true; }, "TutorialRounds[2]", 2},
        {"unknown stage", [](Json::Value& j) { j["TutorialStages"][3]["Stage"] = "FifthRound"; }, "TutorialStages[3]", -1},
        {"unknown tip", [](Json::Value& j) { j["TutorialTipInfos"][0]["TipId"] = "Shout"; }, "TutorialTipInfos[0]", -1},
        {"stage given as a number", [](Json::Value& j) { j["ShowHintButtonSince"] = 235; }, "ShowHintButtonSince", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Json::Value json = ShippedJson();
        c.Damage(json);
        // Capturing begins after the damage is done, so what is counted comes from FromJson.
        Engine::LogCapture log(false);
        const TutorialSettings settings = TutorialSettings::FromJson(json);
        // Exactly one: a broken entry must not set off further warnings about things that depend
        // on it.
        ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        EXPECT_NE(log.Entries().front().Message.find(c.Entry), std::string::npos) << log.Entries().front().Message;
        // A lost round leaves an empty slot, even when its entry was erased from the file, so the
        // index of each other round still matches its place in the script.
        ASSERT_EQ(settings.TutorialRounds.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(settings.TutorialRounds[i].has_value(), i != c.BrokenRound) << i;
        // The unknown stage is dropped, leaving the list one shorter; the comparison then adds 1
        // to make up for it. In the other cases it adds 0 and the sizes must be equal. Building a
        // std::string makes this compare text and not pointers.
        EXPECT_EQ(settings.TutorialStages->size() + (c.Entry == std::string("TutorialStages[3]")),
                  ShippedJson()["TutorialStages"].size());
    }
}

} // namespace
} // namespace CorvaneLab::TutorialTest

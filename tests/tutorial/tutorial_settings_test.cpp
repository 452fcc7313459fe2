// The tutorial asset: the shipped one loads without a warning; a damaged one keeps what is sound, logs
// one warning naming the entry, and leaves the damaged round to a normal deal.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/LogCapture.h"
#include "tutorial/TutorialSettings.h"
#include "tutorial_fixture.h"

namespace CorvaneLab::TutorialTest {
namespace {

using S = TutorialStage;

Json::Value& RuleJson(Json::Value& json, const std::string& stage) {
    for (Json::Value& rule : json["StageRules"])
        if (rule["Stage"] == stage) return rule;
    throw std::runtime_error("no rule for " + stage);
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
    struct Case {
        const char* Name;
        std::function<void(Json::Value&)> Damage;
        const char* Entry;  // the warning names it
        int BrokenRound;    // -1: every round survives
    };
    const std::vector<Case> cases = {
        {"missing round", [](Json::Value& j) { j["TutorialRounds"].erase(2); }, "TutorialRounds[2]", 2},
        {"null round", [](Json::Value& j) { j["TutorialRounds"][1] = nullptr; }, "TutorialRounds[1]", 1},
        {"short deck", [](Json::Value& j) { j["TutorialRounds"][0]["CardSet"]["StockPile"].erase(0); },
         "TutorialRounds[0]", 0},
        {"card named twice",
         [](Json::Value& j) {
             auto& set = j["TutorialRounds"][2]["CardSet"];
             set["StockPile"][0] = set["PlayerCards"][0];
         },
         "TutorialRounds[2]", 2},
        {"scripted discard not held",
         [](Json::Value& j) { j["FirstRoundFirstCardToDiscard"] = CardJson(CardSuit::Hearts, CardType::Two); },
         "TutorialRounds[0]", 0},
        {"computer's scripted card elsewhere",
         [](Json::Value& j) {
             RuleJson(j, "SecondTakeFromStockTap")["ComputerMoves"][1]["Discard"] = CardJson(CardSuit::Clubs, CardType::Two);
         },
         "TutorialRounds[1]", 1},
        {"stacked card not in the stock",
         [](Json::Value& j) {
             RuleJson(j, "ThirdTakeFromStockPrompt")["Steps"][0]["TopFirst"][0]["Card"] = CardJson(CardSuit::Hearts, CardType::Six);
         },
         "TutorialRounds[2]", 2},
        {"a knock the deal does not allow",
         [](Json::Value& j) { j["FirstRoundOpponentCardToDiscard"] = CardJson(CardSuit::Hearts, CardType::King); },
         "TutorialRounds[0]", 0},
        // A bad scripted card or delay keeps its default, which fits the deal.
        {"scripted card that is no card",
         [](Json::Value& j) { j["FirstRoundOpponentCardToDiscard"] = CardJson(CardSuit::None, CardType::Seven); },
         "FirstRoundOpponentCardToDiscard", -1},
        {"scripted card as text", [](Json::Value& j) { j["SecondRoundOpponentCardToDiscard2"] = "ace"; },
         "SecondRoundOpponentCardToDiscard2", -1},
        {"delay as text", [](Json::Value& j) { j["SecondRoundTapToDiscardTipShowDelaySeconds"] = "two"; },
         "SecondRoundTapToDiscardTipShowDelaySeconds", -1},
        {"wrong dealer", [](Json::Value& j) { j["TutorialRounds"][2]["IsPlayerDealer"] = true; }, "TutorialRounds[2]", 2},
        {"unknown stage", [](Json::Value& j) { j["TutorialStages"][3]["Stage"] = "FifthRound"; }, "TutorialStages[3]", -1},
        {"unknown tip", [](Json::Value& j) { j["TutorialTipInfos"][0]["TipId"] = "Shout"; }, "TutorialTipInfos[0]", -1},
        {"stage given as a number", [](Json::Value& j) { j["ShowHintButtonSince"] = 235; }, "ShowHintButtonSince", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Json::Value json = ShippedJson();
        c.Damage(json);
        Engine::LogCapture log(false);
        const TutorialSettings settings = TutorialSettings::FromJson(json);
        ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        EXPECT_NE(log.Entries().front().Message.find(c.Entry), std::string::npos) << log.Entries().front().Message;
        ASSERT_EQ(settings.TutorialRounds.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(settings.TutorialRounds[i].has_value(), i != c.BrokenRound) << i;
        EXPECT_EQ(settings.TutorialStages->size() + (c.Entry == std::string("TutorialStages[3]")),
                  ShippedJson()["TutorialStages"].size());
    }
}

// A bad stage rule is named by its stage and field; that stage's rule is left out and its round is
// dealt at random (the other rules stay), so no stage asks for a move its deal cannot give.
TEST(TutorialSettingsTest, ABadStageRuleIsNamedByStageAndFieldAndItsRoundIsDealtAtRandom) {
    struct Case {
        const char* Name;
        const char* Stage;
        std::function<void(Json::Value&)> Damage;
        const char* Entry;
        int RandomRound;  // -1: the stage is in no round
    };
    const std::vector<Case> cases = {
        {"unknown step", "FirstKnockPrompt", [](Json::Value& r) { r["Steps"][0]["Do"] = "Wave"; },
         "StageRules[FirstKnockPrompt].Steps[0].Do", 0},
        {"unknown hook", "SecondOpponentTurn1", [](Json::Value& r) { r["On"][0]["On"] = "Sneezed"; },
         "StageRules[SecondOpponentTurn1].On[0].On", 1},
        {"unknown stage to go to", "ThirdPassPrompt", [](Json::Value& r) { r["On"][0]["To"][0] = "FourthPass"; },
         "StageRules[ThirdPassPrompt].On[0].To[0]", 2},
        {"a card target without its card", "SecondDiscardFirstCardPrompt",
         [](Json::Value& r) { r["Target"].erase("Card"); }, "StageRules[SecondDiscardFirstCardPrompt].Target.Card", 1},
        {"pointing with no target", "FirstKnockPrompt", [](Json::Value& r) { r.erase("Target"); },
         "StageRules[FirstKnockPrompt].Target", 0},
        {"unknown move forbidden", "FirstTakeFirstCardPrompt", [](Json::Value& r) { r["Forbid"][0] = "Sing"; },
         "StageRules[FirstTakeFirstCardPrompt].Forbid[0]", 0},
        {"a stacked card that is no card", "ThirdTakeFromStockPrompt",
         [](Json::Value& r) { r["Steps"][0]["TopFirst"][0]["Card"] = "six"; },
         "StageRules[ThirdTakeFromStockPrompt].Steps[0].TopFirst[0].Card", 2},
        {"a delay without seconds", "SecondDiscardFirstCardPrompt", [](Json::Value& r) { r["Steps"][2].erase("Seconds"); },
         "StageRules[SecondDiscardFirstCardPrompt].Steps[2].Seconds", 1},
        {"unknown tip", "FourthStartRound", [](Json::Value& r) { r["On"][0]["Steps"][0]["Tip"] = "Bravo"; },
         "StageRules[FourthStartRound].On[0].Steps[0].Tip", -1},
        {"a computer's discard naming no settings card", "FirstOpponentTurn",
         [](Json::Value& r) { r["ComputerMoves"][0]["Discard"] = "FirstRoundOpponentCard"; },
         "StageRules[FirstOpponentTurn].ComputerMoves[0].Discard", 0},
        {"a target naming the delay, not a card", "SecondDiscardFirstCardPrompt",
         [](Json::Value& r) { r["Target"]["Card"] = "SecondRoundTapToDiscardTipShowDelaySeconds"; },
         "StageRules[SecondDiscardFirstCardPrompt].Target.Card", 1},
        {"a delay naming no settings field", "SecondDiscardFirstCardPrompt",
         [](Json::Value& r) { r["Steps"][2]["Seconds"] = "TapDelay"; },
         "StageRules[SecondDiscardFirstCardPrompt].Steps[2].Seconds", 1},
    };
    const std::size_t shippedRules = ShippedJson()["StageRules"].size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Json::Value json = ShippedJson();
        c.Damage(RuleJson(json, c.Stage));
        Engine::LogCapture log(false);
        const TutorialSettings settings = TutorialSettings::FromJson(json);
        ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        EXPECT_NE(log.Entries().front().Message.find(c.Entry), std::string::npos) << log.Entries().front().Message;
        EXPECT_EQ(settings.Script.RuleOf(*ParseTutorialStage(c.Stage)), nullptr);
        EXPECT_EQ(settings.Script.Stages.size(), shippedRules - 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(settings.TutorialRounds[i].has_value(), i != c.RandomRound) << i;
    }
}

// Each card and the delay the stages' rules name is read from the settings field of that name, so the
// asset holds one copy; a bad value keeps the field's default.
TEST(TutorialSettingsTest, TheRulesTakeTheScriptedCardsAndDelayFromTheSettings) {
    const auto target = [](S stage) {
        return [stage](const TutorialSettings& s) { return Json::Value(*s.Script.RuleOf(stage)->TargetCard()); };
    };
    const auto computerDiscard = [](S stage, std::size_t move) {
        return [stage, move](const TutorialSettings& s) { return Json::Value(*s.Script.RuleOf(stage)->ComputerMoves[move].Discard); };
    };
    const auto delay = [](const TutorialSettings& s) {
        return Json::Value(s.Script.RuleOf(S::SecondDiscardFirstCardPrompt)->Steps[2].Seconds);
    };
    struct Case {
        const char* Field;
        Json::Value Value;
        std::function<Json::Value(const TutorialSettings&)> Used;
        Json::Value Expected;
    };
    const Json::Value clubsSeven = CardJson(CardSuit::Clubs, CardType::Seven);
    const Case cases[] = {
        {"FirstRoundFirstCardToDiscard", CardJson(CardSuit::Spades, CardType::Two), target(S::FirstDiscardFirstCardPrompt),
         CardJson(CardSuit::Spades, CardType::Two)},
        {"FirstRoundOpponentCardToDiscard", CardJson(CardSuit::Hearts, CardType::Three),
         computerDiscard(S::FirstOpponentTurn, 0), CardJson(CardSuit::Hearts, CardType::Three)},
        {"SecondRoundFirstCardToDiscard", CardJson(CardSuit::Diamonds, CardType::Ten),
         target(S::SecondDiscardFirstCardPrompt), CardJson(CardSuit::Diamonds, CardType::Ten)},
        {"SecondRoundOpponentCardToDiscard", CardJson(CardSuit::Spades, CardType::Three),
         computerDiscard(S::SecondOpponentTurn2, 0), CardJson(CardSuit::Spades, CardType::Three)},
        {"SecondRoundOpponentCardToDiscard2", CardJson(CardSuit::Spades, CardType::Four),
         computerDiscard(S::SecondTakeFromStockTap, 0), CardJson(CardSuit::Spades, CardType::Four)},
        {"SecondRoundOpponentCardToDiscard3", CardJson(CardSuit::Diamonds, CardType::Two),
         computerDiscard(S::SecondTakeFromStockTap, 1), CardJson(CardSuit::Diamonds, CardType::Two)},
        {"SecondRoundTapToDiscardTipShowDelaySeconds", 3.5, delay, 3.5},
        {"FirstRoundOpponentCardToDiscard", Json::Value{{"CardSuit", 2}, {"CardType", 0}},
         computerDiscard(S::FirstOpponentTurn, 0), clubsSeven},
        {"SecondRoundTapToDiscardTipShowDelaySeconds", "soon", delay, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " = " + c.Value.dump());
        Json::Value json = ShippedJson();
        json[c.Field] = c.Value;
        Engine::LogCapture quiet(false);
        const TutorialSettings settings = TutorialSettings::FromJson(json);
        ASSERT_NE(settings.Script.RuleOf(S::SecondTakeFromStockTap), nullptr);
        EXPECT_EQ(c.Used(settings), c.Expected);
    }
    // Without the fields the defaults are named.
    Json::Value json = ShippedJson();
    for (const Case& c : cases) json.erase(c.Field);
    Engine::LogCapture log(false);
    const TutorialSettings settings = TutorialSettings::FromJson(json);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(computerDiscard(S::FirstOpponentTurn, 0)(settings), clubsSeven);
    EXPECT_EQ(computerDiscard(S::SecondTakeFromStockTap, 1)(settings), CardJson(CardSuit::Spades, CardType::Queen));
    EXPECT_EQ(delay(settings), 2.0);
}

// The shipped rules lead from the start through every stage, and at each prompt the move that leads on
// is one the stage allows (the knock needs no permission: its discard comes at the next stage).
TEST(TutorialSettingsTest, TheShippedRulesReachEveryStageAndAllowTheMovesTheyWaitFor) {
    const TutorialSettings settings = TutorialSettings::Load(AssetFile());
    std::vector<TutorialStage> reached = {TutorialStage::Splash}, open = reached;
    const auto reach = [&](TutorialStage stage) {
        if (std::find(reached.begin(), reached.end(), stage) != reached.end()) return;
        reached.push_back(stage);
        open.push_back(stage);
    };
    while (!open.empty()) {
        const TutorialStage stage = open.back();
        open.pop_back();
        // A round dealt at random ends where the tutorial goes on.
        if (const auto round = TutorialRoundPlayedAt(stage)) reach(TutorialRoundsStages()[*round].AfterUnscripted);
        const TutorialStageRule* rule = settings.Script.RuleOf(stage);
        if (rule == nullptr) continue;
        if (rule->ResumeAt) reach(*rule->ResumeAt);
        for (const TutorialHookRule& hook : rule->On) {
            for (TutorialStage to : hook.To) reach(to);
            if (hook.Then) reach(*hook.Then);
        }
    }
    for (TutorialStage stage : AllTutorialStages()) {
        // Skipping the tutorial is the way out from any stage, not a rule of one.
        if (stage == TutorialStage::SkippedTutorial) continue;
        EXPECT_NE(std::find(reached.begin(), reached.end(), stage), reached.end()) << TutorialStageName(stage) << " is never reached";
    }

    const std::vector<std::pair<TutorialHook, std::vector<TutorialMove>>> needs = {
        {TutorialHook::TookFromDiscard, {TutorialMove::TakeFromDiscard}},
        {TutorialHook::TookFromStock, {TutorialMove::TakeFromStock}},
        {TutorialHook::Passed, {TutorialMove::Pass}},
        {TutorialHook::Discarded, {TutorialMove::Discard}},
    };
    for (const TutorialStageRule& rule : settings.Script.Stages) {
        bool prompt = false, leadsOn = false;
        for (const TutorialStep& step : rule.Steps) prompt |= step.What == TutorialStep::Kind::ShowStageTip;
        for (const TutorialHookRule& hook : rule.On) {
            leadsOn |= hook.ChangesStage();
            for (const auto& [on, moves] : needs) {
                if (hook.On != on) continue;
                for (TutorialMove move : moves) {
                    EXPECT_FALSE(rule.Forbids(move)) << TutorialStageName(rule.Stage) << " forbids the move it waits for";
                }
            }
        }
        if (!prompt) continue;
        EXPECT_TRUE(rule.Target.has_value()) << TutorialStageName(rule.Stage) << " prompts without a target";
        EXPECT_TRUE(leadsOn) << TutorialStageName(rule.Stage) << " prompts but never leads on";
    }
}

} // namespace
} // namespace CorvaneLab::TutorialTest

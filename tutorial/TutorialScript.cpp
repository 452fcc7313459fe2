#include "tutorial/TutorialScript.h"

#include <algorithm>
#include <utility>

#include "common/EnumNames.h"

namespace CorvaneLab {
namespace {

#define GIN_NAME(Enum, name) std::pair{Enum::name, std::string_view(#name)}
const EnumNames::Table<TutorialHook>& HookNames() {
    using H = TutorialHook;
    static const EnumNames::Table<TutorialHook> names = {
        GIN_NAME(H, Launch),          GIN_NAME(H, HowToPlayDismissed), GIN_NAME(H, CardDistribution),
        GIN_NAME(H, DiscardReveal),   GIN_NAME(H, PlayerTurn),         GIN_NAME(H, OpponentTurn),
        GIN_NAME(H, TookFromDiscard), GIN_NAME(H, TookFromStock),      GIN_NAME(H, Discarded),
        GIN_NAME(H, Passed),          GIN_NAME(H, Knocked),            GIN_NAME(H, RoundFinished),
        GIN_NAME(H, RoundResultShown), GIN_NAME(H, RoundResultContinue), GIN_NAME(H, Inactive),
    };
    return names;
}

const EnumNames::Table<TutorialCondition>& ConditionNames() {
    using C = TutorialCondition;
    static const EnumNames::Table<TutorialCondition> names = {
        GIN_NAME(C, Always), GIN_NAME(C, TargetDiscarded), GIN_NAME(C, PlayersTurn), GIN_NAME(C, PlayerPassed),
        GIN_NAME(C, HowToPlayOnTop)};
    return names;
}

const EnumNames::Table<TutorialMove>& MoveNames() {
    using M = TutorialMove;
    static const EnumNames::Table<TutorialMove> names = {GIN_NAME(M, Pass), GIN_NAME(M, TakeFromStock),
                                                         GIN_NAME(M, TakeFromDiscard), GIN_NAME(M, Discard),
                                                         GIN_NAME(M, DiscardOtherThanTarget)};
    return names;
}

const EnumNames::Table<TutorialTarget>& TargetNames() {
    using T = TutorialTarget;
    static const EnumNames::Table<TutorialTarget> names = {
        GIN_NAME(T, DiscardPile), GIN_NAME(T, StockPile), GIN_NAME(T, KnockButton), GIN_NAME(T, PassButton),
        GIN_NAME(T, RoundResultContinueButton), GIN_NAME(T, HowToPlayPlayButton), GIN_NAME(T, Card)};
    return names;
}

const EnumNames::Table<TutorialStep::Kind>& StepNames() {
    using K = TutorialStep::Kind;
    static const EnumNames::Table<TutorialStep::Kind> names = {
        GIN_NAME(K, HighlightByTopDiscard), GIN_NAME(K, DarkenLooseButTarget), GIN_NAME(K, RaiseTarget),
        GIN_NAME(K, ResetLooseCards),       GIN_NAME(K, LiftHand),             GIN_NAME(K, PointAtTarget),
        GIN_NAME(K, ShowStageTip),          GIN_NAME(K, HidePointing),         GIN_NAME(K, HideTip),
        GIN_NAME(K, ShowTipOnce),           GIN_NAME(K, StackStock),           GIN_NAME(K, Later)};
    return names;
}

const EnumNames::Table<FadeFocusLocation>& MaskNames() {
    using F = FadeFocusLocation;
    static const EnumNames::Table<FadeFocusLocation> names = {GIN_NAME(F, DiscardPile), GIN_NAME(F, StockPile)};
    return names;
}

const EnumNames::Table<PointingControlLocation>& LocationNames() {
    using L = PointingControlLocation;
    static const EnumNames::Table<PointingControlLocation> names = {GIN_NAME(L, OverScreen), GIN_NAME(L, OverPopups)};
    return names;
}

const EnumNames::Table<PointingTypes>& HandNames() {
    using P = PointingTypes;
    static const EnumNames::Table<PointingTypes> names = {
        GIN_NAME(P, Common),     GIN_NAME(P, FromLeft),       GIN_NAME(P, FromRight),  GIN_NAME(P, FromTop),
        GIN_NAME(P, FromBottom), GIN_NAME(P, FromLeftBottom), GIN_NAME(P, Alternative)};
    return names;
}
#undef GIN_NAME

// A bad field of an entry: `Field` names it inside the entry ("On[1].To[0]").
struct FieldError {
    std::string Field;
    std::string Reason;
};

std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

template <class Enum>
Enum ReadName(const Json::Value& json, const std::string& field, const EnumNames::Table<Enum>& names,
              const char* what) {
    if (!json.is_string()) throw FieldError{field, std::string("a ") + what + " name is expected"};
    const auto value = EnumNames::Parse(names, json.get<std::string>());
    if (!value) throw FieldError{field, std::string("unknown ") + what + " " + json.get<std::string>()};
    return *value;
}

TutorialStage ReadStageName(const Json::Value& json, const std::string& field) {
    if (!json.is_string()) throw FieldError{field, "a stage name is expected"};
    const auto stage = ParseTutorialStage(json.get<std::string>());
    if (!stage) throw FieldError{field, "unknown stage " + json.get<std::string>()};
    return *stage;
}

// A named value of the settings, or the reason it is unknown.
template <class T>
T Named(const std::vector<std::pair<std::string, T>>& values, const std::string& name, const std::string& field,
        const char* what) {
    const auto it = std::find_if(values.begin(), values.end(), [&name](const auto& value) { return value.first == name; });
    if (it == values.end()) throw FieldError{field, std::string("unknown settings ") + what + " " + name};
    return it->second;
}

Card ReadCard(const Json::Value& json, const std::string& field, const TutorialScriptValues& values) {
    if (json.is_string()) return Named(values.Cards, json.get<std::string>(), field, "card");
    Card card;
    try {
        Json::FromValue(json, card);
    } catch (const std::exception& e) {
        throw FieldError{field, e.what()};
    }
    if (!card.IsDefined()) throw FieldError{field, "not a card"};
    return card;
}

template <class T>
T ReadValue(const Json::Value& json, const std::string& field) {
    T value{};
    try {
        Json::FromValue(json, value);
    } catch (const std::exception& e) {
        throw FieldError{field, e.what()};
    }
    return value;
}

float ReadSeconds(const Json::Value& json, const std::string& field, const TutorialScriptValues& values) {
    if (json.is_string()) return Named(values.Seconds, json.get<std::string>(), field, "delay");
    return ReadValue<float>(json, field);
}

// Calls `read(item, field)` for each item of the optional list `name`.
template <class Read>
void ForEach(const Json::Value& object, const char* name, const std::string& path, Read read) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    const std::string field = Join(path, name);
    if (!it->is_array()) throw FieldError{field, "a list is expected"};
    for (std::size_t i = 0; i < it->size(); ++i) read((*it)[i], Index(field, i));
}

void RequireObject(const Json::Value& json, const std::string& field) {
    if (!json.is_object()) throw FieldError{field, "an object is expected"};
}

std::vector<TutorialStep> ReadSteps(const Json::Value& object, const std::string& path,
                                    const TutorialScriptValues& values);

TutorialStep ReadStep(const Json::Value& json, const std::string& field, const TutorialScriptValues& values) {
    RequireObject(json, field);
    using K = TutorialStep::Kind;
    TutorialStep step;
    if (!json.contains("Do")) throw FieldError{Join(field, "Do"), "a step is expected"};
    step.What = ReadName(json["Do"], Join(field, "Do"), StepNames(), "step");
    if (json.contains("Over")) step.Over = ReadName(json["Over"], Join(field, "Over"), LocationNames(), "layer");
    if (json.contains("Hand")) step.Hand = ReadName(json["Hand"], Join(field, "Hand"), HandNames(), "pointing hand");
    switch (step.What) {
    case K::HighlightByTopDiscard: {
        const std::string match = json.contains("Match") ? ReadValue<std::string>(json["Match"], Join(field, "Match")) : "";
        if (match != "Rank" && match != "Suit") throw FieldError{Join(field, "Match"), "Rank or Suit is expected"};
        step.MatchSuit = match == "Suit";
        if (json.contains("LooseOnly")) step.LooseOnly = ReadValue<bool>(json["LooseOnly"], Join(field, "LooseOnly"));
        break;
    }
    case K::ShowTipOnce:
        if (!json.contains("Tip")) throw FieldError{Join(field, "Tip"), "a tip is expected"};
        if (!json["Tip"].is_string() || !ParseTutorialTip(json["Tip"].get<std::string>()))
            throw FieldError{Join(field, "Tip"), "a known tip is expected"};
        step.Tip = *ParseTutorialTip(json["Tip"].get<std::string>());
        if (json.contains("Seconds")) step.Seconds = ReadSeconds(json["Seconds"], Join(field, "Seconds"), values);
        if (json.contains("RestorePrevious"))
            step.RestorePrevious = ReadValue<bool>(json["RestorePrevious"], Join(field, "RestorePrevious"));
        if (json.contains("OtherwiseHideTip"))
            step.OtherwiseHideTip = ReadValue<bool>(json["OtherwiseHideTip"], Join(field, "OtherwiseHideTip"));
        break;
    case K::StackStock:
        ForEach(json, "TopFirst", field, [&step, &values](const Json::Value& item, const std::string& at) {
            RequireObject(item, at);
            if (!item.contains("Card")) throw FieldError{Join(at, "Card"), "a card is expected"};
            TutorialStockCard card{ReadCard(item["Card"], Join(at, "Card"), values), {}};
            ForEach(item, "IfPlayerHolds", at, [&card, &values](const Json::Value& held, const std::string& heldAt) {
                card.IfPlayerHolds.push_back(ReadCard(held, heldAt, values));
            });
            step.TopFirst.push_back(std::move(card));
        });
        if (step.TopFirst.empty()) throw FieldError{Join(field, "TopFirst"), "cards are expected"};
        break;
    case K::Later:
        if (!json.contains("Seconds")) throw FieldError{Join(field, "Seconds"), "a delay is expected"};
        step.Seconds = ReadSeconds(json["Seconds"], Join(field, "Seconds"), values);
        if (json.contains("UnlessBusy")) step.UnlessBusy = ReadValue<bool>(json["UnlessBusy"], Join(field, "UnlessBusy"));
        step.Steps = ReadSteps(json, field, values);
        break;
    default: break;
    }
    return step;
}

std::vector<TutorialStep> ReadSteps(const Json::Value& object, const std::string& path,
                                    const TutorialScriptValues& values) {
    std::vector<TutorialStep> steps;
    ForEach(object, "Steps", path, [&steps, &values](const Json::Value& item, const std::string& at) {
        steps.push_back(ReadStep(item, at, values));
    });
    return steps;
}

TutorialHookRule ReadHookRule(const Json::Value& json, const std::string& field, const TutorialScriptValues& values) {
    RequireObject(json, field);
    TutorialHookRule rule;
    if (!json.contains("On")) throw FieldError{Join(field, "On"), "a hook is expected"};
    rule.On = ReadName(json["On"], Join(field, "On"), HookNames(), "hook");
    if (json.contains("If")) rule.If = ReadName(json["If"], Join(field, "If"), ConditionNames(), "condition");
    ForEach(json, "To", field,
            [&rule](const Json::Value& item, const std::string& at) { rule.To.push_back(ReadStageName(item, at)); });
    if (json.contains("Then")) rule.Then = ReadStageName(json["Then"], Join(field, "Then"));
    if (json.contains("Reprocess")) rule.Reprocess = ReadValue<bool>(json["Reprocess"], Join(field, "Reprocess"));
    rule.Steps = ReadSteps(json, field, values);
    return rule;
}

TutorialComputerMove ReadComputerMove(const Json::Value& json, const std::string& field,
                                      const TutorialScriptValues& values) {
    RequireObject(json, field);
    TutorialComputerMove move;
    const std::string kind = json.contains("Move") ? ReadValue<std::string>(json["Move"], Join(field, "Move")) : "";
    if (kind == "TakeAndDiscard") {
        if (!json.contains("Discard")) throw FieldError{Join(field, "Discard"), "a card is expected"};
        move.Discard = ReadCard(json["Discard"], Join(field, "Discard"), values);
    } else if (kind != "Pass") {
        throw FieldError{Join(field, "Move"), "Pass or TakeAndDiscard is expected"};
    }
    if (json.contains("Turn")) move.Turn = ReadValue<int>(json["Turn"], Join(field, "Turn"));
    return move;
}

TutorialStageRule ReadRule(const Json::Value& json, const TutorialScriptValues& values) {
    TutorialStageRule rule;
    if (json.contains("Target")) {
        const Json::Value& target = json["Target"];
        RequireObject(target, "Target");
        TutorialStageTarget read;
        if (!target.contains("What")) throw FieldError{"Target.What", "a target is expected"};
        read.What = ReadName(target["What"], "Target.What", TargetNames(), "target");
        if (target.contains("Card")) read.TargetCard = ReadCard(target["Card"], "Target.Card", values);
        if ((read.What == TutorialTarget::Card) != read.TargetCard.has_value())
            throw FieldError{"Target.Card", "a card is named with the target Card, and only then"};
        rule.Target = read;
    }
    if (json.contains("Mask")) rule.Mask = ReadName(json["Mask"], "Mask", MaskNames(), "pile");
    ForEach(json, "Forbid", "", [&rule](const Json::Value& item, const std::string& at) {
        rule.Forbid.push_back(ReadName(item, at, MoveNames(), "move"));
    });
    rule.Steps = ReadSteps(json, "", values);
    ForEach(json, "ComputerMoves", "", [&rule, &values](const Json::Value& item, const std::string& at) {
        rule.ComputerMoves.push_back(ReadComputerMove(item, at, values));
    });
    ForEach(json, "On", "", [&rule, &values](const Json::Value& item, const std::string& at) {
        rule.On.push_back(ReadHookRule(item, at, values));
    });
    if (json.contains("ResumeAt")) rule.ResumeAt = ReadStageName(json["ResumeAt"], "ResumeAt");
    // A step about the target needs one.
    const auto needsTarget = [](const TutorialStep& step) {
        using K = TutorialStep::Kind;
        return step.What == K::PointAtTarget || step.What == K::RaiseTarget || step.What == K::DarkenLooseButTarget;
    };
    const auto cardStep = [](const TutorialStep& step) {
        using K = TutorialStep::Kind;
        return step.What == K::RaiseTarget || step.What == K::DarkenLooseButTarget;
    };
    std::vector<const TutorialStep*> all;
    std::vector<const std::vector<TutorialStep>*> lists = {&rule.Steps};
    for (const TutorialHookRule& hook : rule.On) lists.push_back(&hook.Steps);
    while (!lists.empty()) {
        const auto* list = lists.back();
        lists.pop_back();
        for (const TutorialStep& step : *list) {
            all.push_back(&step);
            lists.push_back(&step.Steps);
        }
    }
    for (const TutorialStep* step : all) {
        if (needsTarget(*step) && !rule.Target) throw FieldError{"Target", "the steps point at a target"};
        if (cardStep(*step) && !rule.TargetCard()) throw FieldError{"Target.Card", "the steps raise a card"};
    }
    const bool needsCard = rule.Forbids(TutorialMove::DiscardOtherThanTarget) ||
                           std::any_of(rule.On.begin(), rule.On.end(), [](const TutorialHookRule& hook) {
                               return hook.If == TutorialCondition::TargetDiscarded;
                           });
    if (needsCard && !rule.TargetCard()) throw FieldError{"Target.Card", "only the target may be discarded"};
    return rule;
}

} // namespace

bool TutorialStageRule::Forbids(TutorialMove move) const {
    return std::find(Forbid.begin(), Forbid.end(), move) != Forbid.end();
}

const TutorialStageRule* TutorialScript::RuleOf(TutorialStage stage) const {
    const auto it = std::find_if(Stages.begin(), Stages.end(), [stage](const TutorialStageRule& r) { return r.Stage == stage; });
    return it == Stages.end() ? nullptr : &*it;
}

TutorialScript TutorialScript::FromJson(const Json::Value& list, const TutorialScriptValues& values,
                                        const std::function<void(const std::string&, const std::string&)>& warn,
                                        std::vector<std::size_t>& randomRounds) {
    TutorialScript script;
    if (!list.is_array()) {
        warn("StageRules", "a list is expected; every round is dealt at random");
        randomRounds = {0, 1, 2};
        return script;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json::Value& item = list[i];
        std::string entry = Index("StageRules", i);
        if (!item.is_object() || !item.contains("Stage") || !item["Stage"].is_string() ||
            !ParseTutorialStage(item["Stage"].get<std::string>())) {
            warn(entry, "a known Stage is expected");
            continue;
        }
        const TutorialStage stage = *ParseTutorialStage(item["Stage"].get<std::string>());
        entry = "StageRules[" + std::string(TutorialStageName(stage)) + "]";
        if (script.RuleOf(stage) != nullptr) {
            warn(entry, "the stage has a rule already");
            continue;
        }
        try {
            TutorialStageRule rule = ReadRule(item, values);
            rule.Stage = stage;
            script.Stages.push_back(std::move(rule));
        } catch (const FieldError& error) {
            std::string reason = error.Reason;
            if (const auto round = TutorialRoundPlayedAt(stage)) {
                reason += "; round " + std::to_string(*round + 1) + " is dealt at random";
                randomRounds.push_back(*round);
            }
            warn(entry + "." + error.Field, reason);
        }
    }
    return script;
}

} // namespace CorvaneLab

#include "tutorial/TutorialSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "common/CommonLogger.h"
#include "tutorial/TutorialScriptCheck.h"

namespace CorvaneLab {
namespace {

const char* const AssetName = "TutorialSettings";

void Warn(const std::string& entry, const std::string& reason) {
    CommonLogger::LogWarn("{0}: entry {1} skipped ({2})", AssetName, entry, reason);
}

// Reads a member over the field's default; a malformed member is logged and the default kept.
template <class T>
void ReadEntry(const Json::Value& json, const char* name, T& field) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    try {
        // Converts into a temporary, so a conversion that throws halfway leaves the field as it
        // was.
        T value{};
        Json::FromValue(*it, value);
        field = std::move(value);
    } catch (const std::exception& e) {
        Warn(name, e.what());
    }
}

// False means a warning was logged and the field left untouched; the caller decides whether to
// drop its whole entry.
bool ReadStage(const Json::Value& json, const std::string& entry, TutorialStage& field) {
    // The type test comes first because get<std::string>() throws on a value that is not a string,
    // and nothing here catches it.
    if (!json.is_string()) {
        Warn(entry, "a stage name is expected");
        return false;
    }
    const auto stage = ParseTutorialStage(json.get<std::string>());
    if (!stage) {
        Warn(entry, "unknown stage " + json.get<std::string>());
        return false;
    }
    field = *stage;
    return true;
}

// The counterpart of ReadStage for tips, with the same contract.
bool ReadTip(const Json::Value& json, const std::string& entry, TutorialTips& field) {
    if (!json.is_string()) {
        Warn(entry, "a tip name is expected");
        return false;
    }
    const auto tip = ParseTutorialTip(json.get<std::string>());
    if (!tip) {
        Warn(entry, "unknown tip " + json.get<std::string>());
        return false;
    }
    field = *tip;
    return true;
}

// The settings' values the stage rules may name, by the asset's member names.
constexpr std::pair<const char*, Card TutorialSettings::*> CardFields[] = {
    {"FirstRoundFirstCardToDiscard", &TutorialSettings::FirstRoundFirstCardToDiscard},
    {"FirstRoundOpponentCardToDiscard", &TutorialSettings::FirstRoundOpponentCardToDiscard},
    {"SecondRoundFirstCardToDiscard", &TutorialSettings::SecondRoundFirstCardToDiscard},
    {"SecondRoundOpponentCardToDiscard", &TutorialSettings::SecondRoundOpponentCardToDiscard},
    {"SecondRoundOpponentCardToDiscard2", &TutorialSettings::SecondRoundOpponentCardToDiscard2},
    {"SecondRoundOpponentCardToDiscard3", &TutorialSettings::SecondRoundOpponentCardToDiscard3},
};
constexpr std::pair<const char*, float TutorialSettings::*> SecondsFields[] = {
    {"SecondRoundTapToDiscardTipShowDelaySeconds", &TutorialSettings::SecondRoundTapToDiscardTipShowDelaySeconds},
};

void ReadCardEntry(const Json::Value& json, const char* name, Card& field) {
    Card card = field;
    ReadEntry(json, name, card);
    if (card.IsDefined()) field = card;
    else Warn(name, "not a card");
}

TutorialScriptValues ScriptValues(const TutorialSettings& settings) {
    TutorialScriptValues values;
    for (const auto& [name, field] : CardFields) values.Cards.emplace_back(name, settings.*field);
    for (const auto& [name, field] : SecondsFields) values.Seconds.emplace_back(name, settings.*field);
    return values;
}

// A bad name costs only this member: the default stays and loading goes on, unlike in the lists,
// where it drops the entry.
void ReadStageMember(const Json::Value& json, const char* name, TutorialStage& field) {
    if (const auto it = json.find(name); it != json.end()) ReadStage(*it, name, field);
}

// The rounds in `randomRounds` are dealt at random (their warning was given).
void ReadRounds(const Json::Value& json, TutorialSettings& settings, const std::vector<std::size_t>& randomRounds) {
    settings.TutorialRounds.assign(TutorialSettings::RoundCount, std::nullopt);
    const auto it = json.find("TutorialRounds");
    if (it == json.end() || !it->is_array()) {
        Warn("TutorialRounds", "a list of three rounds is expected; every round is dealt at random");
        return;
    }
    for (std::size_t i = 0; i < TutorialSettings::RoundCount; ++i) {
        const std::string entry = "TutorialRounds[" + std::to_string(i) + "]";
        if (std::find(randomRounds.begin(), randomRounds.end(), i) != randomRounds.end()) continue;
        if (i >= it->size() || (*it)[i].is_null()) {
            Warn(entry, "missing; that round is dealt at random");
            continue;
        }
        TutorialRound round;
        try {
            Json::FromValue((*it)[i], round);
        } catch (const std::exception& e) {
            Warn(entry, std::string(e.what()) + "; that round is dealt at random");
            continue;
        }
        if (const std::string problem = TutorialScriptCheck::Check(i, round, settings); !problem.empty()) {
            Warn(entry, problem + "; that round is dealt at random");
            continue;
        }
        settings.TutorialRounds[i] = std::move(round);
    }
}

void ReadTipInfos(const Json::Value& json, TutorialSettings& settings) {
    const auto it = json.find("TutorialTipInfos");
    // None and an empty list differ: absent, null or non-list input leaves the optional unset,
    // while [] or a list whose entries all fail sets it to an empty list.
    if (it == json.end() || it->is_null()) return;
    if (!it->is_array()) return Warn("TutorialTipInfos", "a list is expected");
    std::vector<TutorialTipInfo> infos;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json::Value& item = (*it)[i];
        const std::string entry = "TutorialTipInfos[" + std::to_string(i) + "]";
        TutorialTipInfo info;
        if (!item.is_object() || !item.contains("TipId")) {
            Warn(entry, "a TipId is expected");
            continue;
        }
        if (!ReadTip(item["TipId"], entry, info.TipId)) continue;
        ReadEntry(item, "Show", info.Show);
        ReadEntry(item, "StopShowing", info.StopShowing);
        // A bad stage drops the whole tip; keeping it would leave StopShowingAt at Splash, the
        // lowest stage.
        if (item.contains("StopShowingAt") && !ReadStage(item["StopShowingAt"], entry, info.StopShowingAt)) continue;
        infos.push_back(info);
    }
    settings.TutorialTipInfos = std::move(infos);
}

void ReadStageData(const Json::Value& json, TutorialSettings& settings) {
    const auto it = json.find("TutorialStages");
    if (it == json.end() || it->is_null()) return;
    if (!it->is_array()) return Warn("TutorialStages", "a list is expected");
    std::vector<TutorialStageData> stages;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json::Value& item = (*it)[i];
        const std::string entry = "TutorialStages[" + std::to_string(i) + "]";
        TutorialStageData data;
        if (!item.is_object() || !item.contains("Stage")) {
            Warn(entry, "a Stage is expected");
            continue;
        }
        if (!ReadStage(item["Stage"], entry, data.Stage)) continue;
        // Only Stage is required. A malformed Step, StepId or Strings is logged and keeps its
        // default, and the entry is still added.
        ReadEntry(item, "Step", data.Step);
        ReadEntry(item, "StepId", data.StepId);
        ReadEntry(item, "Strings", data.Strings);
        stages.push_back(std::move(data));
    }
    settings.TutorialStages = std::move(stages);
}

} // namespace

TutorialSettings TutorialSettings::FromJson(const Json::Value& json) {
    TutorialSettings settings;
    if (!json.is_object()) {
        CommonLogger::LogWarn("{0}: expected an object; the defaults are used", AssetName);
        settings.TutorialRounds.assign(RoundCount, std::nullopt);
        return settings;
    }
    for (const auto& [name, field] : CardFields) ReadCardEntry(json, name, settings.*field);
    for (const auto& [name, field] : SecondsFields) ReadEntry(json, name, settings.*field);
    ReadEntry(json, "InactivityInterval", settings.InactivityInterval);
    ReadEntry(json, "ExplanationTipSeconds", settings.ExplanationTipSeconds);
    ReadStageMember(json, "ShowNewGameButtonSince", settings.ShowNewGameButtonSince);
    ReadStageMember(json, "ShowHintButtonSince", settings.ShowHintButtonSince);
    ReadEntry(json, "AlwaysShowDeadwoodIndicator", settings.AlwaysShowDeadwoodIndicator);
    ReadEntry(json, "GamesToShowDeadwoodIndicator", settings.GamesToShowDeadwoodIndicator);
    ReadEntry(json, "HintButtonMaxBumps", settings.HintButtonMaxBumps);
    ReadStageMember(json, "CardToolTipShowSinceTutorialStage", settings.CardToolTipShowSinceTutorialStage);
    ReadEntry(json, "CardToolTipShowSinceTurn", settings.CardToolTipShowSinceTurn);
    ReadEntry(json, "HowToPlayCards", settings.HowToPlayCards);
    // The stages' rules are read after the values they name and before the rounds, which are checked
    // against them.
    std::vector<std::size_t> randomRounds;
    if (const auto it = json.find("StageRules"); it != json.end()) {
        settings.Script = TutorialScript::FromJson(*it, ScriptValues(settings), Warn, randomRounds);
    } else {
        Warn("StageRules", "missing; every round is dealt at random");
        randomRounds = {0, 1, 2};
    }
    ReadRounds(json, settings, randomRounds);
    ReadTipInfos(json, settings);
    ReadStageData(json, settings);
    return settings;
}

TutorialSettings TutorialSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        CommonLogger::LogWarn("{0}: {1} not found; every round is dealt at random", AssetName, file.string());
        TutorialSettings settings;
        settings.TutorialRounds.assign(RoundCount, std::nullopt);
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so bad text comes back as a discarded value instead.
    Json::Value json = Json::Value::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        CommonLogger::LogWarn("{0}: {1} is not JSON; the defaults are used", AssetName, file.string());
        // A null value is not an object, so FromJson takes its default path and logs a second
        // warning.
        json = Json::Value();
    }
    return FromJson(json);
}

} // namespace CorvaneLab

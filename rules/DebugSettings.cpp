#include "rules/DebugSettings.h"

#include <fstream>
#include <sstream>

#include "common/CommonLogger.h"
#include "engine/platform/Log.h"

namespace CorvaneLab {

namespace {

const char* const AssetName = "DebugSettings";

// Failures are caught per entry, so one malformed switch does not cost the others.
template <class T>
void ReadEntry(const Json::Value& json, const char* name, T& field) {
    const auto it = json.find(name);
    if (it == json.end()) return; // every switch is optional
    try {
        // Converted into a temporary, so an error partway leaves the field at its default.
        T value{};
        Json::FromValue(*it, value);
        field = std::move(value);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn("{0}: entry {1} is malformed ({2}), using the default", AssetName, name, e.what());
    }
}

} // namespace

DebugSettings DebugSettings::Effective() const {
    // Decided at compile time; in other builds the loaded values are ignored, even when the file
    // turns switches on.
    if constexpr (Engine::Log::IsDevBuild()) return *this;
    return DebugSettings();
}

DebugSettings DebugSettings::FromJson(const Json::Value& json) {
    DebugSettings settings;
    if (!json.is_object()) {
        CommonLogger::LogWarn("{0}: expected an object, found {1}; every switch is off", AssetName, json.type_name());
        return settings;
    }
    ReadEntry(json, "SkipTutorial", settings.SkipTutorial);
    ReadEntry(json, "RandomActionAI", settings.RandomActionAI);
    ReadEntry(json, "DebugAI", settings.DebugAI);
    ReadEntry(json, "DebugAIDiscardCalculations", settings.DebugAIDiscardCalculations);
    ReadEntry(json, "ShowOpponentDeadwood", settings.ShowOpponentDeadwood);
    ReadEntry(json, "ShowOpponentHand", settings.ShowOpponentHand);
    ReadEntry(json, "UseTestRound", settings.UseTestRound);
    ReadEntry(json, "TestRound", settings.TestRound);
    return settings;
}

DebugSettings DebugSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened is logged as a plain message, while one that can't be parsed is
    // a warning.
    if (!in) {
        CommonLogger::Log("{0}: no {1}, every switch is off", AssetName, file.string());
        return DebugSettings();
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    const std::optional<Json::Value> json = Json::Parse(text.str(), &reason);
    if (!json) {
        CommonLogger::LogWarn("{0}: {1} is {2}, every switch is off", AssetName, file.string(), reason);
        return DebugSettings();
    }
    return FromJson(*json);
}

} // namespace CorvaneLab

#pragma once
#include <filesystem>
#include <optional>

#include "common/JsonRecord.h"
#include "rules/TutorialRound.h"

namespace CorvaneLab {

// Development switches (assets/debug_settings.json). They act only in development builds: readers
// go through Effective(), which switches everything off in other builds.
class DebugSettings {
public:
    bool SkipTutorial = false;
    bool RandomActionAI = false;
    bool DebugAI = false;
    bool DebugAIDiscardCalculations = false;
    bool ShowOpponentDeadwood = false;
    bool ShowOpponentHand = false;
    bool UseTestRound = false;
    std::optional<TutorialRound> TestRound; // dealt when no tutorial round applies

    static constexpr const char* AssetFileName = "debug_settings.json";

    // These settings in a development build; all off in any other build.
    DebugSettings Effective() const;

    // Reads the asset; a missing file gives all switches off, bad entries are logged and skipped.
    static DebugSettings Load(const std::filesystem::path& file);
    static DebugSettings LoadFromAssets(const std::filesystem::path& assetsDir) { return Load(assetsDir / AssetFileName); }
    static DebugSettings FromJson(const Json::Value& json);
};

} // namespace CorvaneLab

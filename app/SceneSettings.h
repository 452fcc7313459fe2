#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "ai/AIControllerData.h"
#include "engine/native/DesktopPluginSettings.h"
#include "online/MultiplayerSettings.h"
#include "online/ProfanityFilter.h"
#include "preferences/LocalizationControllerData.h"
#include "preferences/SettingsControllerData.h"
#include "preferences/skins/SkinControllerData.h"
#include "rules/DebugSettings.h"
#include "rules/GameSettings.h"
#include "services/AdSettings.h"
#include "services/RateSettings.h"
#include "services/corvane/Settings.h"
#include "table/AnimationData.h"
#include "table/TableLayout.h"
#include "table/UIControllerData.h"
#include "tutorial/TutorialSettings.h"

namespace CorvaneLab {

// Every asset the table scene is built from, read once before anything is built; the installers
// take what they use from here.
struct SceneSettings {
    TableLayout Layout;
    UIControllerData Table;
    AnimationData Animation;
    SkinControllerData Skins;
    LocalizationControllerData Texts;
    SettingsControllerData Options;
    // Empty when the levels asset cannot be read (logged); the computer keeps its defaults.
    std::optional<AIControllerData> Levels;
    // Empty when online play is off; OnlineError says why.
    std::optional<MultiplayerSettings> Online;
    std::string OnlineError;
    ProfanityFilter Profanity;
    TutorialSettings Tutorial;
    CorvaneLab::DebugSettings Debug;
    CorvaneLab::GameSettings Game;
    CorvaneLab::AdSettings Ads;
    RateSettings Rate;
    // The desktop plug-in's (its stand-in advertisements) and the native bridge's (analytics, consent).
    Engine::DesktopPluginSettings Plugin;
    Corvane::Settings Bridge;

    static SceneSettings Load(const std::filesystem::path& assetsDir);
};

} // namespace CorvaneLab

#include "app/SceneSettings.h"

namespace CorvaneLab {

SceneSettings SceneSettings::Load(const std::filesystem::path& assetsDir) {
    SceneSettings settings;
    settings.Layout = TableLayout::Load(assetsDir / TableLayout::AssetFileName);
    settings.Table = UIControllerData::Load(assetsDir / UIControllerData::AssetFileName);
    settings.Animation = AnimationData::Load(assetsDir / AnimationData::AssetFileName);
    settings.Skins = SkinControllerData::Load(assetsDir / SkinControllerData::AssetFileName);
    settings.Texts = LocalizationControllerData::Load(assetsDir / LocalizationControllerData::AssetFileName);
    settings.Options = SettingsControllerData::Load(assetsDir / SettingsControllerData::AssetFileName);
    settings.Levels = AIControllerData::LoadFromFile(assetsDir / AIControllerData::AssetName);
    settings.Online = MultiplayerSettings::Load(assetsDir / MultiplayerSettings::AssetFileName, settings.OnlineError);
    settings.Profanity = ProfanityFilter::Load(assetsDir / ProfanityFilter::AssetFileName);
    settings.Tutorial = TutorialSettings::Load(assetsDir / TutorialSettings::AssetFileName);
    settings.Debug = DebugSettings::LoadFromAssets(assetsDir);
    settings.Game = GameSettings::Load(assetsDir / GameSettings::AssetFileName);
    settings.Ads = AdSettings::Load(assetsDir / AdSettings::AssetFileName);
    settings.Rate = RateSettings::Load(assetsDir / RateSettings::AssetFileName);
    settings.Plugin = Engine::DesktopPluginSettings::Load(assetsDir / Engine::DesktopPluginSettings::AssetFileName);
    settings.Bridge = Corvane::Settings::Load(assetsDir / Corvane::Settings::AssetFileName);
    return settings;
}

} // namespace CorvaneLab

// Headless screenshots of the table with each accessibility option on (and with none and with all),
// on the real table scene, of the settings' accessibility tab, and with high contrast of every screen
// and popup of the screen tour:
//   accessibility-shot --out DIR [--lang CODE] [--seed N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneCatalog.h"
#include "app/ScreenTour.h"
#include "app/TableScene.h"
#include "engine/core/App.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/text/Localization.h"
#include "flow/AutoPlayer.h"
#include "flow/GameController.h"
#include "flow/StateBase.h"
#include "preferences/SettingNames.h"
#include "preferences/SettingsRepository.h"
#include "table/SettingsPopup.h"
#include "tools/common/HeadlessTable.h"
#include "ui/PopupController.h"

using namespace CorvaneLab;

namespace {

struct Look {
    std::string Name;
    std::vector<SettingNames> On;
};

bool Shoot(const std::filesystem::path& outDir, const Look& look, const std::string& language, std::uint64_t seed) {
    const auto store = Tools::UseReturningPlayerStore();
    for (SettingNames name : look.On) store->SetInt(SettingsRepository::KeyOf(name), 1);
    Engine::Random::SeedShared(seed);
    TableScene::Options options;
    options.AssetsDir = SceneCatalog::AssetsDir();
    options.LanguageCode = language;
    options.AnalyticsEnabled = false;
    // The hint plays the player's side until the hand holds two melds, so their frames show.
    options.AutoplayGames = 1;
    Tools::HeadlessTable table(options);
    Engine::App& app = table.App;
    auto* controller = app.GetScene().FindObjectOfType<GameController>(true);
    if (auto* autoplay = app.GetScene().FindObjectOfType<AutoPlayer>(true)) autoplay->QuitWhenDone = false;
    app.RunUntil([controller] {
        const GameContext& context = controller->GameContext();
        return controller->CurrentState() && controller->CurrentState()->Id() == StateNames::WaitForPlayer &&
               !context.Busy && context.GameSave() && context.PlayerHand().Melds.size() >= 2;
    }, 600);
    if (auto* autoplay = app.GetScene().FindObjectOfType<AutoPlayer>(true)) autoplay->SetEnabled(false);
    app.RunFor(0.6);
    if (!table.Save(outDir / ("table-" + look.Name + ".png"), "accessibility-shot")) return false;
    if (PopupController::Exists()) {
        PopupController::Instance()->Show(PopupNames::Settings);
        app.RunFor(0.6);
        if (auto* popup = PopupController::Instance()->GetPopup<SettingsPopup>()) popup->SelectAccessibilityTab();
        app.RunFor(0.6);
        if (!table.Save(outDir / ("settings-" + look.Name + ".png"), "accessibility-shot")) return false;
        ScreenTour::CloseAll(app);
    }
    // With high contrast, every screen and popup of the tour as well.
    if (std::find(look.On.begin(), look.On.end(), SettingNames::HighContrast) != look.On.end())
        for (const ScreenTour::Stop& stop : ScreenTour::Stops()) {
            stop.Enter(app);
            if (!table.Save(outDir / (look.Name + "-" + stop.Name + ".png"), "accessibility-shot")) return false;
            ScreenTour::CloseAll(app);
        }
    Engine::PreferenceStore::SetInstance(nullptr);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Tools::ShotOptions shot;
    if (const std::optional<int> stop = Tools::ReadShotOptions(argc, argv, "accessibility-shot", "CODE", shot)) return *stop;
    const std::filesystem::path& outDir = shot.OutDir;
    const std::string& language = shot.Language;
    const std::uint64_t seed = shot.Seed;
    Engine::Localization::Instance().LoadFolder(SceneCatalog::AssetsDir() / "localization");
    std::vector<Look> looks = {{"default", {}}};
    std::vector<SettingNames> all;
    for (SettingNames name : AccessibilitySettings) {
        looks.push_back({std::string(SettingNamesName(name)), {name}});
        all.push_back(name);
    }
    looks.push_back({"all", all});
    for (const Look& look : looks)
        if (!Shoot(outDir, look, language, seed)) return 1;
    return 0;
}

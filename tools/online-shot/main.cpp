// Headless screenshots of what online play shows: the opponent search, the profile panels with the turn
// timer and emojis, the emoji panel, the choice, leaderboard, tiers-help and tier-unlocked popups, and the
// player's name being typed on the settings popup's online tab.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/IGameFlowState.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/text/Localization.h"
#include "engine/ui/TextField.h"
#include "online/FakeLookForOpponentControl.h"
#include "online/MultiplayerController.h"
#include "online/OnlineViewsBuilder.h"
#include "online/OpponentProfileControl.h"
#include "online/PlayerProfileControl.h"
#include "rules/GameContext.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "table/GamePopupsBuilder.h"
#include "table/GameScreen.h"
#include "table/ITriggerSink.h"
#include "table/SettingsPopup.h"
#include "table/SettingsPopupsBuilder.h"
#include "table/TableSceneBuilder.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"

using namespace CorvaneLab;

namespace {

// Stands in for the game flow: the online views built below are told that the game is at its
// result, without any real flow running.
class ResultState : public IGameFlowState {
public:
    std::optional<StateNames> CurrentStateId() const override { return StateNames::GameResult; }
};

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = ".";
    std::string language = "en";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (arg == "--language" && i + 1 < argc) language = argv[++i];
        else {
            std::fprintf(stderr, "usage: online-shot [--out DIR] [--language CODE]\n");
            return arg == "--help" ? 0 : 2;
        }
    }
    std::filesystem::create_directories(outDir);
    Engine::Random::SeedShared(4);
    const std::filesystem::path assets = std::filesystem::path(GIN_SOURCE_DIR) / "assets";
    Engine::Localization::Instance().LoadFolder(assets / "localization");
    Engine::Localization::Instance().SetCurrentLanguage(language);

    std::string error;
    std::optional<MultiplayerSettings> settings = MultiplayerSettings::Load(assets / MultiplayerSettings::AssetFileName, error);
    if (!settings) {
        std::fprintf(stderr, "online-shot: %s\n", error.c_str());
        return 1;
    }
    Engine::MemoryPreferenceStore store;
    PlayerPrefsGameStorage storage(store);
    storage.SetInt("PlayerPointsKey", 38);

    Engine::App app(Engine::Clock::Mode::Virtual, 1.0 / 60.0);
    Engine::HeadlessRenderer renderer(1920, 1080);
    Engine::InputSystem input;
    app.SetRenderer(&renderer);
    app.SetInputSink(&input);
    bool failed = false;
    auto save = [&](const std::string& name) {
        app.RequestRedraw();
        app.StepFrames(1);
        const std::string file = (outDir / name).string();
        std::string why;
        if (!renderer.SaveFrame(file, &why)) {
            std::fprintf(stderr, "online-shot: could not save %s: %s\n", file.c_str(), why.c_str());
            failed = true;
        } else {
            std::printf("%s\n", file.c_str());
        }
    };

    const auto scene = TableSceneBuilder::Build(app.GetScene(), assets, Engine::Localization::Instance());
    // No settings controller or computer levels here: the popups show those as absent.
    const PopupServices popupServices{Engine::Localization::Instance()};
    GamePopupsBuilder::Build(scene.PopupLayer, *scene.Popups, *scene.Table, popupServices);
    SettingsPopup* settingsPopup =
        SettingsPopupsBuilder::Build(scene.PopupLayer, *scene.Popups, nullptr, popupServices).Settings;
    Engine::Object* services = app.GetScene().CreateObject("Online");
    const Engine::Localization* texts = &Engine::Localization::Instance();
    auto* controller = services->AddComponent<MultiplayerController>(
        *settings, &storage, [texts](const std::string& term) { return texts->Translate(term); });
    controller->Load();
    GameContext context;
    context.MultiplayerGame = true;
    ITriggerSink triggers;
    ResultState flow;
    OnlineViewsBuilder::Collaborators with;
    with.Controller = controller;
    with.Texts = &Engine::Localization::Instance();
    with.Triggers = &triggers;
    with.Context = &context;
    with.FlowState = &flow;
    const OnlineViewsBuilder::Result views =
        OnlineViewsBuilder::Build(scene.GameScreen->GetObject(), scene.PopupLayer, *scene.Popups, with);
    scene.Screens->Initialize();
    scene.Screens->Show(ScreenNames::Game, false, true, false);
    app.StepFrames(2);

    controller->SetupMultiplayerGame();
    views.OpponentSearch->Showcase();
    app.RunFor(1.0);
    save("search.png");
    app.RunFor(7.5);
    save("search-found.png");
    app.RunFor(4);

    views.PlayerProfile->OnGameLaunch(true);
    views.OpponentProfile->OnGameLaunch(true);
    views.LeaderboardButton->SetActive(true);
    views.PlayerProfile->OnActionStart();
    app.RunFor(3.4);
    views.OpponentProfile->ShowEmoji(EmojiType::Cool);
    views.PlayerProfile->OnClicked();
    app.RunFor(0.5);
    save("profiles-emoji-panel.png");
    views.PlayerProfile->OnEmojiChosen(EmojiType::Laughing);
    app.RunFor(0.5);
    save("profiles-emojis.png");
    app.RunFor(3);

    PopupController& popups = *scene.Popups;
    popups.Show(PopupNames::ChooseGame);
    app.RunFor(0.8);
    save("choose-game.png");
    popups.HideAll();
    app.RunFor(0.8);

    popups.Show(PopupNames::Leaderboard);
    app.RunFor(0.6);
    save("leaderboard-loading.png");
    app.RunFor(3.5);
    save("leaderboard.png");
    popups.HideAll();
    app.RunFor(0.8);

    popups.Show(PopupNames::MultiplayerHelp);
    app.RunFor(0.8);
    save("tiers-help.png");
    popups.HideAll();
    app.RunFor(0.8);

    controller->ProcessPoints(true); // 38 + 4: promoted to silver
    popups.Show(PopupNames::TierUnlocked);
    app.RunFor(1.0);
    save("tier-unlocking.png");
    app.RunFor(2.5);
    save("tier-unlocked.png");
    popups.HideAll();
    app.RunFor(0.8);

    if (settingsPopup) {
        SettingsPopup::OnlineHooks hooks;
        hooks.EmojisEnabled = [controller] { return controller->OpponentEmojisEnabled(); };
        hooks.ToggleEmojis = [controller] { return controller->ToggleOpponentEmojisEnabled(); };
        hooks.PlayerName = [controller] { return controller->PlayerProfile().Name; };
        hooks.SetPlayerName = [controller](const std::string& name) { controller->SetPlayerName(name); };
        hooks.HasChosenName = [controller] { return controller->HasChangedPlayerName(); };
        settingsPopup->SetOnlineHooks(hooks);
        popups.Show(PopupNames::Settings);
        app.RunFor(0.8);
        settingsPopup->SelectTab(true);
        app.RunFor(0.2);
        save("settings-name-suggested.png");
        // Typing replaces the suggested name.
        settingsPopup->PlayerNameField->BeginEdit();
        app.InjectText("Zoë Ωμέγα");
        app.RunFor(0.2);
        save("settings-name.png");
    }
    return failed ? 1 : 0;
}

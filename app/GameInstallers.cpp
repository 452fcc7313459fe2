#include "app/SceneInstallers.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIController.h"
#include "app/GameServices.h"
#include "app/SceneSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/text/Localization.h"
#include "flow/GameController.h"
#include "online/MultiplayerController.h"
#include "preferences/LocalizationController.h"
#include "preferences/MediaController.h"
#include "preferences/SettingsController.h"
#include "preferences/SkinController.h"
#include "rules/GameSettings.h"
#include "services/Analytics.h"
#include "services/CorvaneManager.h"
#include "services/RateController.h"
#include "services/SessionController.h"
#include "tutorial/TutorialController.h"
#include "storage/StorageHealth.h"
#include "ui/ScreenController.h"
#include "ui/UIButton.h"

namespace CorvaneLab::Installers {

PreferencesHandle InstallPreferences(Engine::Object& game, const SceneSettings& assets, const std::string& language) {
    game.AddComponent<SkinController>(assets.Skins);
    // Sound only where the host opened the audio (windowed runs); headless runs stay silent, and the
    // settings show the sound and music buttons disabled.
    Engine::AudioSystem& audio = Engine::AudioSystem::Instance();
    MediaController* media = nullptr;
    if (audio.CurrentOutput() != Engine::AudioSystem::Output::Closed) media = game.AddComponent<MediaController>(audio);
    // Buttons ignore taps while a screen changes.
    UIButton::SetScreenTransitionQuery(
        [] { return ScreenController::Exists() && ScreenController::Instance()->IsBusy(); });
    auto* texts = game.AddComponent<LocalizationController>(assets.Texts, language, Engine::Localization::Instance());
    return {*texts, *game.AddComponent<SettingsController>(assets.Options), media};
}

AIController& InstallComputer(Engine::Object& game, const SceneSettings& assets) {
    auto* ai = game.AddComponent<AIController>();
    if (assets.Levels) ai->UseData(*assets.Levels);
    return *ai;
}

GameServices& InstallServices(Engine::Object& game, OnlineHandle online) {
    auto* services = game.AddComponent<GameServices>();
    if (MultiplayerController* multiplayer = online.Multiplayer) {
        std::vector<std::string> tierIds;
        for (const Tier& tier : multiplayer->Tiers()) tierIds.push_back(tier.Id());
        services->SetOnlineTiers(std::move(tierIds), *multiplayer);
        services->Online().Controller = multiplayer;
    }
    return *services;
}

TutorialController& InstallTutorial(Engine::Object& game, const SceneSettings& assets, const PreferencesHandle& preferences,
                                    GameServices& services) {
    SettingsController& settings = preferences.Options;
    TutorialTablePresenter& presenter = services.TutorialPresenter();
    presenter.CardsTooltipSetting = [&settings] { return settings.CardsTooltipOn(); };
    presenter.ToggleCardsTooltipSetting = [&settings] { settings.ToggleBoolSetting(SettingNames::CardRemainingTooltip); };
    // Each stage is reported the first time it is reached, with its stage data.
    presenter.OnTutorialStageReported = [](TutorialStage stage) {
        const TutorialController* tutorial = TutorialController::Exists() ? TutorialController::Instance() : nullptr;
        const TutorialStageData* data = tutorial ? tutorial->GetTutorialStageData(stage) : nullptr;
        Analytics::OnTutorial(ToValue(stage), data ? &data->Strings : nullptr);
    };
    auto* tutorial = game.AddComponent<TutorialController>(assets.Tutorial, assets.Debug, nullptr, presenter);
    services.SetTutorial(tutorial);
    services.SetTexts(&preferences.Texts);
    return *tutorial;
}

GameController& InstallFlow(Engine::Object& game, const SceneSettings& assets, SettingsController& settings,
                            AIController& ai, GameServices& services) {
    // Streaks of won and lost games drive the automatic level change.
    ai.SetStatisticsSource([&services]() -> const Statistics* { return &services.Statistics().Statistics(); });
    auto* controller = game.AddComponent<GameController>(StorageHealth::Instance());
    controller->SetComputerPlayer(&ai);
    controller->GameSettings = assets.Game;
    GameSettings::SetActive(controller->GameSettings);
    controller->DebugSettings = assets.Debug;
    controller->TableData = assets.Table;
    controller->AnimationData = assets.Animation;
    controller->SetServices(services.FlowRoles());
    services.SetSettings(settings);
    controller->Manager().SetPreferences(settings);
    controller->Computer().SetPreferences(settings);
    settings.SetGameInProgressQuery([controller] {
        return controller->Manager().HasActiveGame() && !controller->GameContext().MultiplayerGame;
    });
    // A change that waits for the next game (an option, or the computer level) offers a new game now.
    GameServices* popups = &services;
    services.Keep(settings.AppliedNextGame.Connect([popups, controller, &settings](SettingNames name) {
        // Back to the score the game is played to: nothing waits for the next game.
        const GameSave* game = controller->GameContext().GameSave();
        if (name == SettingNames::WinningScore && game && game->WinningScore == settings.WinningScore()) return;
        popups->ShowPopup(PopupNames::SettingChanged, name);
    }));
    services.Keep(ai.LevelChangedDuringGame.Connect([popups] { popups->ShowPopup(PopupNames::SettingChanged, SettingNames::AILevel); }));
    return *controller;
}

void BindTutorial(TutorialController& tutorial, GameController& controller) {
    TutorialBindings bindings;
    bindings.Context = &controller.GameContext();
    bindings.Computer = &std::as_const(controller).Computer();
    bindings.Manager = &controller.Manager();
    GameController* flow = &controller;
    bindings.CurrentState = [flow]() -> std::optional<StateNames> {
        const StateBase* state = flow->CurrentState();
        return state ? std::optional<StateNames>(state->Id()) : std::nullopt;
    };
    tutorial.Bind(bindings);
    controller.Computer().SetTutorial(tutorial);
    // Raised before the new state's entry, so the stage has moved on when the state sets the table up.
    TutorialController* stages = &tutorial;
    stages->Keep(controller.OnStateChanged.Connect([stages](StateNames state) { stages->OnStateChanged(state); }));
}

void BindRecords(GameController& controller, GameServices& services) {
    controller.Manager().SetDealJournal(services.Deals());
    services.Statistics().SetGameSettings(controller.GameSettings);
}

RateController& InstallRating(Engine::Object& game, const SceneSettings& assets, GameController& controller,
                              GameServices& services) {
    auto* sessions = game.AddComponent<SessionController>();
    sessions->NewSessionThresholdSeconds = assets.Rate.NewSessionThresholdSeconds;
    auto* rate = game.AddComponent<RateController>(assets.Rate);
    RateController::Sources sources;
    sources.Session = [sessions] { return sessions->GetCurrentSessionInfo(); };
    GameServices* stages = &services;
    sources.TutorialStage = [stages] { return stages->TutorialStage(); };
    GameController* flow = &controller;
    sources.LastRoundResult = [flow]() -> std::optional<RoundResultTypes> {
        const RoundScore* last = flow->Manager().GetLastRoundScore();
        if (last == nullptr) return std::nullopt;
        return last->GetRoundResultType(flow->GameSettings);
    };
    sources.OpenReview = [] { CorvaneManager::ShowNativeReview(); };
    rate->SetSources(std::move(sources));
    return *rate;
}

} // namespace CorvaneLab::Installers

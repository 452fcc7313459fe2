#include "app/TableScene.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ai/AIController.h"
#include "app/GameServices.h"
#include "app/SceneSettings.h"
#include "app/TableServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "table/GameScreen.h"
#include "ui/AdjustableContent.h"
#include "engine/platform/DataFolder.h"
#include "Version.h"
#include "flow/AutoPlayer.h"
#include "flow/GameController.h"
#include "flow/UITableFlow.h"
#include "online/MultiplayerController.h"
#include "online/OnlineViewsBuilder.h"
#include "online/ProfanityFilter.h"
#include "online/OpponentProfileControl.h"
#include "online/PlayerProfileControl.h"
#include "table/SettingsPopup.h"
#include "ui/PopupController.h"
#include "preferences/LocalizationController.h"
#include "preferences/MediaController.h"
#include "preferences/SettingsController.h"
#include "preferences/SkinController.h"
#include "services/AdSettings.h"
#include "services/Analytics.h"
#include "services/AdStandInView.h"
#include "services/CorvaneManager.h"
#include "services/DesktopPlatform.h"
#include "services/RateController.h"
#include "services/RatePopup.h"
#include "services/ServicesAutoplay.h"
#include "services/SessionController.h"
#include "rules/GameSettings.h"
#include "table/AccessibilityControl.h"
#include "table/AILevelItem.h"
#include "table/AnimationData.h"
#include "table/CardItem.h"
#include "table/CardsPlayedTipControl.h"
#include "table/DeadwoodDecreaseIndicatorControl.h"
#include "table/CallControl.h"
#include "table/GamePopupsBuilder.h"
#include "table/KeyboardControl.h"
#include "table/PlayerHandControl.h"
#include "table/RemainingCardsControl.h"
#include "table/SettingsPopupsBuilder.h"
#include "table/TableArrangementControl.h"
#include "table/TableSceneBuilder.h"
#include "table/TutorialControlBuilder.h"
#include "table/UIController.h"
#include "table/UIControllerData.h"
#include "tutorial/TutorialController.h"
#include "rules/NewGameOptions.h"
#include "ui/ScreenController.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {

// What the table shows at once when an option changes; the rest is read at the next game.
void OnSettingChanged(UIController& table, SettingNames name) {
    switch (name) {
    case SettingNames::CardRemainingTooltip: table.UpdateCardsTooltipVisibility(); break;
    case SettingNames::Hint: table.UpdateHintButtonVisibility(); break;
    case SettingNames::ConfirmCard:
        // A first tap made under the old option is forgotten.
        if (table.PlayerHandControl)
            for (CardItem* card : table.PlayerHandControl->Cards)
                if (card && card->ConfirmationPending) card->ResetConfirmation();
        break;
    default:
        if (table.Accessibility) table.Accessibility->Apply(name, SettingsController::Instance()->GetBoolSetting(name));
        break;
    }
}

// The online panels, search, leaderboard button and popups, tied to the flow.
void BuildOnlineViews(MultiplayerController& multiplayer, GameController& controller, GameServices& services,
                      const TableSceneBuilder::Result& table) {
    OnlineViewsBuilder::Collaborators with;
    with.Controller = &multiplayer;
    with.Triggers = &controller;
    with.Context = &controller.GameContext();
    with.FlowState = &controller;
    GameScreen* screen = table.GameScreen;
    with.OnLeaderboardButton = [screen] { screen->OnLeaderboard(); };
    PopupController* popups = table.Popups;
    with.IsTableCovered = [popups] { return popups->IsShowingPopups(); };
    const OnlineViewsBuilder::Result views =
        OnlineViewsBuilder::Build(screen->GetObject(), table.PopupLayer, *table.Popups, with);
    table.Table->LeaderboardButton = views.LeaderboardButton;
    table.Table->PlayerProfile = views.PlayerProfile->GetObject();
    table.Table->OpponentProfile = views.OpponentProfile->GetObject();
    // The remaining-cards panel (opened on purpose), the tip that points at its button, the call banners
    // and the deadwood note lie over the profiles, not under them.
    const auto objectOf = [](const auto* control) { return control ? control->GetObject() : nullptr; };
    Engine::Object* overProfiles[] = {objectOf(table.Table->RemainingCardsControl), objectOf(table.Table->CardsPlayedTipControl),
                                      objectOf(table.Table->PlayerCallControl), objectOf(table.Table->OpponentCallControl),
                                      objectOf(table.Table->DeadwoodDecreaseIndicatorControl)};
    for (Engine::Object* view : overProfiles) {
        if (view == nullptr) continue;
        std::size_t above = view->GetSiblingIndex();
        for (Engine::Object* profile : {views.PlayerProfile->GetObject(), views.OpponentProfile->GetObject()})
            if (profile->Parent() == view->Parent()) above = std::max(above, profile->GetSiblingIndex());
        view->SetSiblingIndex(above);
    }
    OnlineFlowServices& online = services.Online();
    online.PlayerProfile = views.PlayerProfile;
    online.OpponentProfile = views.OpponentProfile;
    online.OpponentSearch = views.OpponentSearch;
    PlayerProfileControl* player = views.PlayerProfile;
    OpponentProfileControl* opponent = views.OpponentProfile;
    // Against the computer the opponent's plate names the level of the game in progress.
    opponent->OfflineName = [] {
        if (!AIController::Exists()) return std::string();
        return Engine::Localization::Instance().Translate(AILevelItem::LocalizationTerm(AIController::Instance()->GetCurrentGameAI()));
    };
    controller.OnStateChanged.Subscribe([player, opponent](StateNames state) {
        if (state == StateNames::RoundResult || state == StateNames::GameResult) opponent->OnRoundOver();
        const bool disclosure = state == StateNames::HandDisclosure;
        player->UpdatePosition(disclosure);
        opponent->UpdatePosition(disclosure);
        if (disclosure) player->HideEmojiPanel();
    });
    // The large cards take the place of the player's profile: it moves above them.
    if (AccessibilityControl* accessibility = table.Table->Accessibility) {
        accessibility->LargeCardsChanged.Subscribe([player, &controller, accessibility](bool on) {
            player->CommonPosition = on ? accessibility->LargeLayout().PlayerProfilePosition
                                        : accessibility->Layout().PlayerProfilePosition;
            const StateBase* state = controller.CurrentState();
            player->UpdatePosition(state && state->Id() == StateNames::HandDisclosure);
        });
    }
    // Another window shape: both plates take their places in the new arrangement (the player's
    // through the large-cards option, which the arrangement applies again).
    if (TableArrangementControl* arrangement = table.Arrangement) {
        arrangement->Changed.Subscribe([player, opponent, &controller](const TableLayout& layout) {
            player->DisclosurePosition = layout.PlayerProfilePosition;
            opponent->CommonPosition = opponent->DisclosurePosition = layout.OpponentProfilePosition;
            const StateBase* state = controller.CurrentState();
            const bool disclosure = state && state->Id() == StateNames::HandDisclosure;
            player->UpdatePosition(disclosure);
            opponent->UpdatePosition(disclosure);
        });
    }
}

// The settings popup's online tab: the opponent-emoji switch and the player's name, which passes the
// profanity filter before online play keeps it.
SettingsPopup::OnlineHooks OnlineSettingsHooks(MultiplayerController& multiplayer, GameController& controller,
                                               UIController& table, const ProfanityFilter& profanity) {
    auto filter = std::make_shared<ProfanityFilter>(profanity);
    SettingsPopup::OnlineHooks hooks;
    hooks.EmojisEnabled = [&multiplayer] { return multiplayer.OpponentEmojisEnabled(); };
    hooks.ToggleEmojis = [&multiplayer] { return multiplayer.ToggleOpponentEmojisEnabled(); };
    hooks.PlayerName = [&multiplayer] { return multiplayer.PlayerProfile().Name; };
    hooks.HasChosenName = [&multiplayer] { return multiplayer.HasChangedPlayerName(); };
    hooks.SetPlayerName = [&multiplayer, filter](const std::string& name) {
        multiplayer.SetPlayerName(filter->CensorOrKeep(name));
    };
    hooks.PlayOnline = [&controller] {
        NewGameOptions online;
        online.Multiplayer = true;
        controller.Trigger(StateTrigger::NewGame, online);
    };
    // As the new-game button: not while the tutorial's own rounds are played.
    hooks.CanPlayOnline = [&table] { return table.Services().CurrentTutorialStage() >= table.Services().ShowNewGameButtonSince(); };
    return hooks;
}

// The installers, one per subsystem in the order the scene is built. Each takes the handles of what
// it uses, so a subsystem cannot be installed before what it needs.

// The player's options, the texts, the skins and the sound: everything built after reads them.
struct PreferencesHandle {
    LocalizationController& Texts;
    SettingsController& Options;
};

PreferencesHandle InstallPreferences(Engine::Object& game, const SceneSettings& assets, const std::string& language) {
    game.AddComponent<SkinController>(assets.Skins);
    // Sound only where the host opened the audio (windowed runs); headless runs stay silent, and the
    // settings show the sound and music buttons disabled.
    if (Engine::AudioSystem::Instance().CurrentOutput() != Engine::AudioSystem::Output::Closed)
        game.AddComponent<MediaController>();
    // Buttons ignore taps while a screen changes.
    UIButton::SetScreenTransitionQuery(
        [] { return ScreenController::Exists() && ScreenController::Instance()->IsBusy(); });
    auto* texts = game.AddComponent<LocalizationController>(assets.Texts, language);
    return {*texts, *game.AddComponent<SettingsController>(assets.Options)};
}

AIController& InstallComputer(Engine::Object& game, const SceneSettings& assets) {
    auto* ai = game.AddComponent<AIController>();
    if (assets.Levels) ai->UseData(*assets.Levels);
    return *ai;
}

// Online play; an asset it cannot use leaves the game without it (logged).
struct OnlineHandle {
    MultiplayerController* Multiplayer = nullptr; // null: online play is off
};

OnlineHandle InstallOnline(Engine::Object& game, const SceneSettings& assets, AIController& ai) {
    if (!assets.Online) {
        CommonLogger::LogError("{0}; online play is off", assets.OnlineError);
        return {};
    }
    auto* multiplayer = game.AddComponent<MultiplayerController>(*assets.Online);
    multiplayer->Load();
    ai.SetOpponentLevelsSource([multiplayer] { return multiplayer->CurrentOpponentLevels(); });
    return {multiplayer};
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

// The tutorial: the scripted deals and moves, its prompts and pointing hands. It turns the
// remaining-cards option on through the settings. Bound to the game by BindTutorial.
TutorialController& InstallTutorial(Engine::Object& game, const SceneSettings& assets, SettingsController& settings,
                                    GameServices& services) {
    TutorialTablePresenter& presenter = services.TutorialPresenter();
    presenter.CardsTooltipSetting = [&settings] { return settings.CardsTooltipOn(); };
    presenter.ToggleCardsTooltipSetting = [&settings] { settings.ToggleBoolSetting(SettingNames::CardRemainingTooltip); };
    // Each stage is reported the first time it is reached, with its stage data.
    presenter.OnTutorialStageReported = [](TutorialStage stage) {
        const TutorialController* tutorial = TutorialController::Exists() ? TutorialController::Instance() : nullptr;
        const TutorialStageData* data = tutorial ? tutorial->GetTutorialStageData(stage) : nullptr;
        Analytics::OnTutorial(ToValue(stage), data ? &data->Strings : nullptr);
    };
    return *game.AddComponent<TutorialController>(assets.Tutorial, assets.Debug, nullptr, &presenter);
}

// The game controller with its rules, options and records.
GameController& InstallFlow(Engine::Object& game, const SceneSettings& assets, SettingsController& settings,
                            AIController& ai, GameServices& services) {
    // Streaks of won and lost games drive the automatic level change.
    ai.SetStatisticsSource([&services]() -> const Statistics* { return &services.Statistics().Statistics(); });
    auto* controller = game.AddComponent<GameController>();
    controller->GameSettings = assets.Game;
    GameSettings::SetActive(controller->GameSettings);
    controller->DebugSettings = assets.Debug;
    controller->TableData = assets.Table;
    controller->AnimationData = assets.Animation;
    controller->SetServices(services);
    services.SetSettings(settings);
    controller->Manager().SetPreferences(settings);
    controller->Computer().SetPreferences(settings);
    settings.SetGameInProgressQuery([controller] {
        return controller->Manager().HasActiveGame() && !controller->GameContext().MultiplayerGame;
    });
    // A change that waits for the next game (an option, or the computer level) offers a new game now.
    GameServices* popups = &services;
    settings.AppliedNextGame.Subscribe([popups, controller, &settings](SettingNames name) {
        // Back to the score the game is played to: nothing waits for the next game.
        const GameSave* game = controller->GameContext().GameSave();
        if (name == SettingNames::WinningScore && game && game->WinningScore == settings.WinningScore()) return;
        popups->ShowPopup(PopupNames::SettingChanged, name);
    });
    ai.LevelChangedDuringGame.Subscribe([popups] { popups->ShowPopup(PopupNames::SettingChanged, SettingNames::AILevel); });
    return *controller;
}

// The desktop's plug-in and analytics behind the native bridge, bound to the game.
DesktopPlatform::Installed InstallPlatform(Engine::Scene& scene, const TableScene::Options& options,
                                           const SceneSettings& assets, const TableSceneBuilder::Result& table,
                                           GameController& controller, GameServices& services) {
    DesktopPlatform::Options platform;
    platform.AssetsDir = options.AssetsDir;
    platform.AnalyticsFile = options.AnalyticsFile.empty() ? Engine::DataFolder::AnalyticsFile() : options.AnalyticsFile;
    platform.AnalyticsEnabled = options.AnalyticsEnabled;
    platform.SafeArea = options.SafeArea;
    platform.AppVersion = GIN_VERSION;
    platform.Texts = &Engine::Localization::Instance();
    const DesktopPlatform::Installed desktop = DesktopPlatform::Install(scene, platform);
    // The table keeps inside the bridge's safe area, and above the banner while one is shown.
    if (table.SafeArea) {
        table.SafeArea->SafeAreaFrom = [] { return CorvaneManager::GetSafeArea(); };
        AdStandInView* view = desktop.View;
        table.SafeArea->BannerHeightFrom = [view] {
            return view != nullptr && view->IsBannerVisible() ? CorvaneManager::GetBannerHeight() : 0.0f;
        };
    }
    services.Platform().AdSettings = assets.Ads;
    services.Platform().Bind(controller, services, services.Statistics());
    controller.Manager().SetStatistics(services.Statistics());
    return desktop;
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
    controller.OnStateChanged.Subscribe([stages](StateNames state) { stages->OnStateChanged(state); });
}

// The journal of deals and the statistics, kept by the rules as games are played.
void BindRecords(GameController& controller, GameServices& services) {
    controller.Manager().SetDealJournal(services.Deals());
    services.Statistics().SetGameSettings(controller.GameSettings);
}

// Sessions and the rating prompt after a won round.
void InstallRating(Engine::Object& game, const SceneSettings& assets, GameController& controller,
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
}

void AttachOnlineGame(OnlineHandle online, GameController& controller, GameServices& services) {
    if (online.Multiplayer == nullptr) return;
    services.Platform().BindOnline(*online.Multiplayer);
    online.Multiplayer->AttachGame(controller.GameContext(), controller.Manager(), controller);
    controller.Manager().SetOnlineTier(*online.Multiplayer);
}

// The table's flow and services, and what it shows at once when an option changes.
void BindTable(const TableSceneBuilder::Result& table, SettingsController& settings, OnlineHandle online,
               GameController& controller, GameServices& services) {
    if (table.Table == nullptr) return;
    controller.TableData = table.Table->Data;
    controller.AnimationData = table.Table->AnimationData;
    controller.SetTable(services.AdoptTable(std::make_unique<UITableFlow>(*table.Table)));
    TableBindings bindings;
    bindings.Context = &controller.GameContext();
    bindings.Computer = &std::as_const(controller).Computer();
    bindings.Manager = &controller.Manager();
    bindings.Settings = &controller.GameSettings;
    bindings.Flow = &controller;
    bindings.Triggers = &controller;
    auto tableServices = std::make_unique<TableServices>(settings, services.Statistics());
    if (online.Multiplayer) tableServices->SetOnline(&online.Multiplayer->MultiplayerSettings());
    bindings.Services = &services.AdoptTableServices(std::move(tableServices));
    table.Table->Bind(bindings);
    UIController* tableController = table.Table;
    settings.Changed.Subscribe([tableController](SettingNames name) { OnSettingChanged(*tableController, name); });
}

// The game's popups, the settings' and the rating prompt.
void InstallPopups(const TableSceneBuilder::Result& table, const AIController& ai, LocalizationController& texts) {
    if (!table.PopupLayer || !table.Popups) return;
    GamePopupsBuilder::Build(table.PopupLayer, *table.Popups, table.Table);
    const SettingsPopupsBuilder::Result settingsPopups = SettingsPopupsBuilder::Build(
        table.PopupLayer, *table.Popups, table.Table, static_cast<int>(ai.GetVisibleLevels().size()));
    // The language choice of the general tab: applied at once and stored for the next start.
    SettingsPopupsBuilder::BuildLanguageChoice(*settingsPopups.Settings, texts.Languages());
    SettingsPopup::LanguageHooks languageHooks;
    LocalizationController* localization = &texts;
    languageHooks.Current = [localization] { return localization->CurrentLanguageCode(); };
    languageHooks.Choose = [localization](const std::string& code) { return localization->SetLanguage(code); };
    settingsPopups.Settings->SetLanguageHooks(std::move(languageHooks));
    std::vector<Popup*> popups = table.Popups->Popups();
    popups.push_back(RatePopup::Build(table.PopupLayer));
    table.Popups->SetPopups(popups);
    if (table.Popups->IsStarted()) popups.back()->Initialize();
}

void InstallOnlineViews(const TableSceneBuilder::Result& table, const SceneSettings& assets, OnlineHandle online,
                        GameController& controller, GameServices& services) {
    if (!online.Multiplayer || !table.Table || !table.GameScreen || !table.PopupLayer || !table.Popups) return;
    BuildOnlineViews(*online.Multiplayer, controller, services, table);
    if (SettingsPopup* popup = table.Popups->GetPopup<SettingsPopup>())
        popup->SetOnlineHooks(OnlineSettingsHooks(*online.Multiplayer, controller, *table.Table, assets.Profanity));
}

// The tutorial's prompts over the table, and keyboard play with its focus ring above everything.
void InstallTableControls(Engine::Scene& scene, const TableSceneBuilder::Result& table) {
    if (table.Canvas && table.GameScreen)
        TutorialControlBuilder::Build(table.Content ? table.Content : table.Canvas->GetObject(),
                                      table.GameScreen->GetObject(), table.PopupLayer, table.Table);
    if (table.Canvas) KeyboardControl::Build(scene, *table.Canvas);
}

// --autoplay: the player that plays the human side by the hint. The services' popups and
// advertisements are answered as a person would, and the table waits while they cover it.
void InstallAutoplay(Engine::Object& game, const TableScene::Options& options,
                     const DesktopPlatform::Installed& desktop) {
    if (options.AutoplayGames <= 0) return;
    auto* autoplay = game.AddComponent<AutoPlayer>(options.AutoplayGames, options.AutoplayOnline);
    auto* servicesAutoplay = game.AddComponent<ServicesAutoplay>(desktop.View, desktop.PluginSettings);
    autoplay->HoldWhile = [servicesAutoplay] { return servicesAutoplay->IsTableCovered(); };
}

} // namespace

void TableScene::Build(Engine::Scene& scene, const Options& options) {
    const SceneSettings assets = SceneSettings::Load(options.AssetsDir);
    const TableSceneBuilder::Result table = TableSceneBuilder::Build(scene, assets.Layout, assets.Table, assets.Animation);
    Engine::Object& game = *scene.CreateObject("Game");
    const PreferencesHandle preferences = InstallPreferences(game, assets, options.LanguageCode);
    SettingsController& settings = preferences.Options;
    AIController& ai = InstallComputer(game, assets);
    const OnlineHandle online = InstallOnline(game, assets, ai);
    GameServices& services = InstallServices(game, online);
    TutorialController& tutorial = InstallTutorial(game, assets, settings, services);
    GameController& controller = InstallFlow(game, assets, settings, ai, services);
    const DesktopPlatform::Installed desktop = InstallPlatform(scene, options, assets, table, controller, services);
    BindTutorial(tutorial, controller);
    BindRecords(controller, services);
    InstallRating(game, assets, controller, services);
    AttachOnlineGame(online, controller, services);
    BindTable(table, settings, online, controller, services);
    InstallPopups(table, ai, preferences.Texts);
    InstallOnlineViews(table, assets, online, controller, services);
    InstallTableControls(scene, table);
    services.SetController(controller);
    InstallAutoplay(game, options, desktop);
}

} // namespace CorvaneLab

#include "app/TableScene.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ai/AIController.h"
#include "app/GameServices.h"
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
#include "table/GameScreen.h"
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
#include "table/GamePopupsBuilder.h"
#include "table/KeyboardControl.h"
#include "table/PlayerHandControl.h"
#include "table/RemainingCardsControl.h"
#include "table/SettingsPopupsBuilder.h"
#include "table/TableSceneBuilder.h"
#include "table/TutorialControlBuilder.h"
#include "table/UIController.h"
#include "table/UIControllerData.h"
#include "tutorial/TutorialController.h"
#include "rules/NewGameOptions.h"
#include "ui/PopupController.h"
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
    // The remaining-cards panel (opened on purpose) and the tip that points at its button lie over the
    // profiles, not under them.
    Engine::Object* overProfiles[] = {
        table.Table->RemainingCardsControl ? table.Table->RemainingCardsControl->GetObject() : nullptr,
        table.Table->CardsPlayedTipControl ? table.Table->CardsPlayedTipControl->GetObject() : nullptr};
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
        const Engine::Vec2 normal = player->CommonPosition;
        const Engine::Vec2 large = accessibility->LargeLayout().PlayerProfilePosition;
        accessibility->LargeCardsChanged.Subscribe([player, &controller, normal, large](bool on) {
            player->CommonPosition = on ? large : normal;
            const StateBase* state = controller.CurrentState();
            player->UpdatePosition(state && state->Id() == StateNames::HandDisclosure);
        });
    }
}

// The settings popup's online tab: the opponent-emoji switch and the player's name, which passes the
// profanity filter before online play keeps it.
SettingsPopup::OnlineHooks OnlineSettingsHooks(MultiplayerController& multiplayer, GameController& controller,
                                               UIController& table, const std::filesystem::path& assets) {
    auto filter = std::make_shared<ProfanityFilter>(ProfanityFilter::Load(assets / ProfanityFilter::AssetFileName));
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

} // namespace

void TableScene::Build(Engine::Scene& scene, const Options& options) {
    const TableSceneBuilder::Result table = TableSceneBuilder::Build(scene, options.AssetsDir);
    Engine::Object* game = scene.CreateObject("Game");
    game->AddComponent<SkinController>(SkinControllerData::Load(options.AssetsDir / SkinControllerData::AssetFileName));
    // Sound only where the host opened the audio (windowed runs); headless runs stay silent, and the
    // settings show the sound and music buttons disabled.
    if (Engine::AudioSystem::Instance().CurrentOutput() != Engine::AudioSystem::Output::Closed)
        game->AddComponent<MediaController>();
    // Buttons ignore taps while a screen changes.
    UIButton::SetScreenTransitionQuery(
        [] { return ScreenController::Exists() && ScreenController::Instance()->IsBusy(); });

    // The player's options and the texts come first: everything built after reads them.
    auto* localization = game->AddComponent<LocalizationController>(
        LocalizationControllerData::Load(options.AssetsDir / LocalizationControllerData::AssetFileName),
        options.LanguageCode);
    auto* settings = game->AddComponent<SettingsController>(
        SettingsControllerData::Load(options.AssetsDir / SettingsControllerData::AssetFileName));

    auto* ai = game->AddComponent<AIController>();
    ai->LoadData(options.AssetsDir / AIControllerData::AssetName);

    // Online play; an asset it cannot use leaves the game without it (logged).
    MultiplayerController* multiplayer = nullptr;
    {
        std::string error;
        std::optional<MultiplayerSettings> onlineSettings =
            MultiplayerSettings::Load(options.AssetsDir / MultiplayerSettings::AssetFileName, error);
        if (onlineSettings) {
            multiplayer = game->AddComponent<MultiplayerController>(std::move(*onlineSettings));
            multiplayer->Load();
            ai->SetOpponentLevelsSource([multiplayer] { return multiplayer->CurrentOpponentLevels(); });
        } else {
            CommonLogger::LogError("{0}; online play is off", error);
        }
    }

    auto* services = game->AddComponent<GameServices>();
    if (multiplayer) {
        std::vector<std::string> tierIds;
        for (const Tier& tier : multiplayer->Tiers()) tierIds.push_back(tier.Id());
        services->SetOnlineTiers(std::move(tierIds), *multiplayer);
        services->Online().Controller = multiplayer;
    }
    // The tutorial: the scripted deals and moves, its prompts and pointing hands. It turns the
    // remaining-cards option on through the settings.
    TutorialTablePresenter& presenter = services->TutorialPresenter();
    presenter.CardsTooltipSetting = [settings] { return settings->CardsTooltipOn(); };
    presenter.ToggleCardsTooltipSetting = [settings] { settings->ToggleBoolSetting(SettingNames::CardRemainingTooltip); };
    // Each stage is reported the first time it is reached, with its stage data.
    presenter.OnTutorialStageReported = [](TutorialStage stage) {
        const TutorialController* tutorial = TutorialController::Exists() ? TutorialController::Instance() : nullptr;
        const TutorialStageData* data = tutorial ? tutorial->GetTutorialStageData(stage) : nullptr;
        Analytics::OnTutorial(ToValue(stage), data ? &data->Strings : nullptr);
    };
    auto* tutorial = game->AddComponent<TutorialController>(
        TutorialSettings::Load(options.AssetsDir / TutorialSettings::AssetFileName),
        DebugSettings::LoadFromAssets(options.AssetsDir), nullptr, &presenter);
    // Streaks of won and lost games drive the automatic level change.
    ai->SetStatisticsSource([services]() -> const Statistics* { return &services->Statistics().Statistics(); });

    auto* controller = game->AddComponent<GameController>();
    controller->GameSettings = GameSettings::Load(options.AssetsDir / GameSettings::AssetFileName);
    GameSettings::SetActive(controller->GameSettings);
    controller->DebugSettings = DebugSettings::LoadFromAssets(options.AssetsDir);
    controller->TableData = UIControllerData::Load(options.AssetsDir / UIControllerData::AssetFileName);
    controller->AnimationData = AnimationData::Load(options.AssetsDir / AnimationData::AssetFileName);
    controller->SetServices(*services);
    services->SetSettings(*settings);
    controller->Manager().SetPreferences(*settings);
    controller->Computer().SetPreferences(*settings);
    settings->SetGameInProgressQuery([controller] {
        return controller->Manager().HasActiveGame() && !controller->GameContext().MultiplayerGame;
    });
    // A change that waits for the next game (an option, or the computer level) offers a new game now.
    settings->AppliedNextGame.Subscribe([services](SettingNames name) { services->ShowPopup(PopupNames::SettingChanged, name); });
    ai->LevelChangedDuringGame.Subscribe([services] { services->ShowPopup(PopupNames::SettingChanged, SettingNames::AILevel); });
    // The desktop's plug-in and analytics behind the native bridge.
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
    services->Platform().AdSettings = AdSettings::Load(options.AssetsDir / AdSettings::AssetFileName);
    services->Platform().Bind(*controller, *services, services->Statistics());
    controller->Manager().SetStatistics(services->Statistics());
    TutorialBindings tutorialBindings;
    tutorialBindings.Context = &controller->GameContext();
    tutorialBindings.Computer = &std::as_const(*controller).Computer();
    tutorialBindings.Manager = &controller->Manager();
    tutorialBindings.CurrentState = [controller]() -> std::optional<StateNames> {
        const StateBase* state = controller->CurrentState();
        return state ? std::optional<StateNames>(state->Id()) : std::nullopt;
    };
    tutorial->Bind(tutorialBindings);
    controller->Computer().SetTutorial(*tutorial);
    // Raised before the new state's entry, so the stage has moved on when the state sets the table up.
    controller->OnStateChanged.Subscribe([tutorial](StateNames state) { tutorial->OnStateChanged(state); });
    controller->Manager().SetDealJournal(services->Deals());
    services->Statistics().SetGameSettings(controller->GameSettings);
    // Sessions and the rating prompt after a won round.
    const RateSettings rateSettings = RateSettings::Load(options.AssetsDir / RateSettings::AssetFileName);
    auto* sessions = game->AddComponent<SessionController>();
    sessions->NewSessionThresholdSeconds = rateSettings.NewSessionThresholdSeconds;
    auto* rate = game->AddComponent<RateController>(rateSettings);
    RateController::Sources rateSources;
    rateSources.Session = [sessions] { return sessions->GetCurrentSessionInfo(); };
    rateSources.TutorialStage = [services] { return services->TutorialStage(); };
    rateSources.LastRoundResult = [controller]() -> std::optional<RoundResultTypes> {
        const RoundScore* last = controller->Manager().GetLastRoundScore();
        if (last == nullptr) return std::nullopt;
        return last->GetRoundResultType(controller->GameSettings);
    };
    rateSources.OpenReview = [] { CorvaneManager::ShowNativeReview(); };
    rate->SetSources(std::move(rateSources));
    if (multiplayer) {
        services->Platform().BindOnline(*multiplayer);
        multiplayer->AttachGame(controller->GameContext(), controller->Manager(), *controller);
        controller->Manager().SetOnlineTier(*multiplayer);
    }

    if (table.Table) {
        controller->TableData = table.Table->Data;
        controller->AnimationData = table.Table->AnimationData;
        controller->SetTable(services->AdoptTable(std::make_unique<UITableFlow>(*table.Table)));
        TableBindings bindings;
        bindings.Context = &controller->GameContext();
        bindings.Computer = &std::as_const(*controller).Computer();
        bindings.Manager = &controller->Manager();
        bindings.Settings = &controller->GameSettings;
        bindings.Flow = controller;
        bindings.Triggers = controller;
        auto tableServices = std::make_unique<TableServices>(*settings, services->Statistics());
        if (multiplayer) tableServices->SetOnline(&multiplayer->MultiplayerSettings());
        bindings.Services = &services->AdoptTableServices(std::move(tableServices));
        table.Table->Bind(bindings);
        UIController* tableController = table.Table;
        settings->Changed.Subscribe([tableController](SettingNames name) { OnSettingChanged(*tableController, name); });
    }
    if (table.PopupLayer && table.Popups) {
        GamePopupsBuilder::Build(table.PopupLayer, *table.Popups, table.Table);
        const SettingsPopupsBuilder::Result settingsPopups = SettingsPopupsBuilder::Build(
            table.PopupLayer, *table.Popups, table.Table, static_cast<int>(ai->GetVisibleLevels().size()));
        // The language choice of the general tab: applied at once and stored for the next start.
        SettingsPopupsBuilder::BuildLanguageChoice(*settingsPopups.Settings, localization->Languages());
        SettingsPopup::LanguageHooks languageHooks;
        languageHooks.Current = [localization] { return localization->CurrentLanguageCode(); };
        languageHooks.Choose = [localization](const std::string& code) { return localization->SetLanguage(code); };
        settingsPopups.Settings->SetLanguageHooks(std::move(languageHooks));
        std::vector<Popup*> popups = table.Popups->Popups();
        popups.push_back(RatePopup::Build(table.PopupLayer));
        table.Popups->SetPopups(popups);
        if (table.Popups->IsStarted()) popups.back()->Initialize();
    }
    if (multiplayer && table.Table && table.GameScreen && table.PopupLayer && table.Popups) {
        BuildOnlineViews(*multiplayer, *controller, *services, table);
        if (SettingsPopup* popup = table.Popups->GetPopup<SettingsPopup>())
            popup->SetOnlineHooks(OnlineSettingsHooks(*multiplayer, *controller, *table.Table, options.AssetsDir));
    }
    if (table.Canvas && table.GameScreen)
        TutorialControlBuilder::Build(table.Content ? table.Content : table.Canvas->GetObject(),
                                      table.GameScreen->GetObject(), table.PopupLayer,
                                      table.Table);
    // Keyboard play, its focus ring above everything.
    if (table.Canvas) KeyboardControl::Build(scene, *table.Canvas);
    services->SetController(*controller);

    if (options.AutoplayGames > 0) {
        auto* autoplay = game->AddComponent<AutoPlayer>(options.AutoplayGames, options.AutoplayOnline);
        // The services' popups and advertisements are answered as a person would, and the table waits
        // while they cover it.
        auto* servicesAutoplay = game->AddComponent<ServicesAutoplay>(desktop.View, desktop.PluginSettings);
        autoplay->HoldWhile = [servicesAutoplay] { return servicesAutoplay->IsTableCovered(); };
    }
}

} // namespace CorvaneLab

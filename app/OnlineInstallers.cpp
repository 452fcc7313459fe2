#include "app/SceneInstallers.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "ai/AIController.h"
#include "app/GameServices.h"
#include "app/SceneSettings.h"
#include "engine/core/Object.h"
#include "engine/text/Localization.h"
#include "flow/GameController.h"
#include "online/MultiplayerController.h"
#include "online/OnlineViewsBuilder.h"
#include "online/OpponentProfileControl.h"
#include "online/PlayerProfileControl.h"
#include "online/ProfanityFilter.h"
#include "rules/NewGameOptions.h"
#include "table/AccessibilityControl.h"
#include "table/AILevelItem.h"
#include "table/CallControl.h"
#include "table/CardsPlayedTipControl.h"
#include "table/DeadwoodDecreaseIndicatorControl.h"
#include "table/GameScreen.h"
#include "table/RemainingCardsControl.h"
#include "table/SettingsPopup.h"
#include "table/TableArrangementControl.h"
#include "table/UIController.h"
#include "ui/PopupController.h"

namespace CorvaneLab::Installers {

namespace {

// The online panels, search, leaderboard button and popups, tied to the flow.
void BuildOnlineViews(MultiplayerController& multiplayer, GameController& controller, GameServices& services,
                      const TableSceneBuilder::Result& table, ISoundPlayer* sounds) {
    OnlineViewsBuilder::Collaborators with;
    with.Controller = &multiplayer;
    with.Sounds = sounds;
    with.Texts = &Engine::Localization::Instance();
    with.Triggers = &controller;
    with.Context = &controller.GameContext();
    with.FlowState = &controller;
    GameScreen* screen = table.GameScreen;
    // The button lies on this screen, whose object is freed after its children.
    with.OnLeaderboardButton = [screen] { screen->OnLeaderboard(); };
    PopupController* popups = table.Popups;
    with.IsTableCovered = [popups] { return popups->IsShowingPopups(); };
    const OnlineViewsBuilder::Result views =
        OnlineViewsBuilder::Build(screen->GetObject(), table.PopupLayer, *table.Popups, with);
    table.Table->Widgets().AttachOnlineViews(*views.LeaderboardButton, *views.PlayerProfile->GetObject(),
                                             *views.OpponentProfile->GetObject());
    // The remaining-cards panel (opened on purpose), the tip that points at its button, the call banners
    // and the deadwood note lie over the profiles, not under them.
    const TableWidgets& widgets = table.Table->Widgets();
    Engine::Object* overProfiles[] = {widgets.RemainingCardsControl().GetObject(), widgets.CardsPlayedTipControl().GetObject(),
                                      widgets.PlayerCallControl().GetObject(), widgets.OpponentCallControl().GetObject(),
                                      widgets.DeadwoodDecreaseIndicatorControl().GetObject()};
    for (Engine::Object* view : overProfiles) {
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
    opponent->Keep(controller.OnStateChanged.Connect([opponent](StateNames state) {
        if (state == StateNames::RoundResult || state == StateNames::GameResult) opponent->OnRoundOver();
        opponent->UpdatePosition(state == StateNames::HandDisclosure);
    }));
    player->Keep(controller.OnStateChanged.Connect([player](StateNames state) {
        const bool disclosure = state == StateNames::HandDisclosure;
        player->UpdatePosition(disclosure);
        if (disclosure) player->HideEmojiPanel();
    }));
    // The large cards take the place of the player's profile: it moves above them.
    {
        AccessibilityControl* accessibility = &widgets.Accessibility();
        // The option is changed by the player while the whole scene, and so the controller, is there.
        player->Keep(accessibility->LargeCardsChanged.Connect([player, &controller, accessibility](bool on) {
            player->CommonPosition = on ? accessibility->LargeLayout().PlayerProfilePosition
                                        : accessibility->Layout().PlayerProfilePosition;
            const StateBase* state = controller.CurrentState();
            player->UpdatePosition(state && state->Id() == StateNames::HandDisclosure);
        }));
    }
    // Another window shape: both plates take their places in the new arrangement (the player's
    // through the large-cards option, which the arrangement applies again).
    if (TableArrangementControl* arrangement = table.Arrangement) {
        player->Keep(arrangement->Changed.Connect([player, opponent, &controller](const TableLayout& layout) {
            player->DisclosurePosition = layout.PlayerProfileDisclosurePosition;
            opponent->CommonPosition = opponent->DisclosurePosition = layout.OpponentProfilePosition;
            const StateBase* state = controller.CurrentState();
            const bool disclosure = state && state->Id() == StateNames::HandDisclosure;
            player->UpdatePosition(disclosure);
            opponent->UpdatePosition(disclosure);
        }));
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
    hooks.CanPlayOnline = [&table] {
        const ITableTutorial& tutorial = table.Game().Tutorial();
        return tutorial.CurrentTutorialStage() >= tutorial.ShowNewGameButtonSince();
    };
    return hooks;
}

} // namespace

OnlineHandle InstallOnline(Engine::Object& game, const SceneSettings& assets, AIController& ai) {
    if (!assets.Online) {
        CommonLogger::LogError("{0}; online play is off", assets.OnlineError);
        return {};
    }
    const Engine::Localization* texts = &Engine::Localization::Instance();
    auto* multiplayer = game.AddComponent<MultiplayerController>(
        *assets.Online, nullptr, [texts](const std::string& term) { return texts->Translate(term); });
    multiplayer->Load();
    ai.SetOpponentLevelsSource([multiplayer] { return multiplayer->CurrentOpponentLevels(); });
    return {multiplayer};
}

void AttachOnlineGame(OnlineHandle online, GameController& controller, GameServices& services) {
    if (online.Multiplayer == nullptr) return;
    services.Platform().BindOnline(*online.Multiplayer);
    online.Multiplayer->AttachGame(controller.GameContext(), controller.Manager(), controller);
    controller.Manager().SetOnlineTier(*online.Multiplayer);
}

void InstallOnlineViews(const TableSceneBuilder::Result& table, const SceneSettings& assets,
                        const PreferencesHandle& preferences, OnlineHandle online, GameController& controller,
                        GameServices& services) {
    if (!online.Multiplayer || !table.Table || !table.GameScreen || !table.PopupLayer || !table.Popups) return;
    BuildOnlineViews(*online.Multiplayer, controller, services, table, preferences.Sounds);
    if (SettingsPopup* popup = table.Popups->GetPopup<SettingsPopup>())
        popup->SetOnlineHooks(OnlineSettingsHooks(*online.Multiplayer, controller, *table.Table, assets.Profanity));
}

} // namespace CorvaneLab::Installers

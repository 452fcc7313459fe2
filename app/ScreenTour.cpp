#include "app/ScreenTour.h"

#include "engine/core/App.h"
#include "flow/GameController.h"
#include "preferences/SettingNames.h"
#include "table/RemainingCardsControl.h"
#include "table/HowToPlayPopup.h"
#include "table/SettingsPopup.h"
#include "table/UIController.h"
#include "ui/PopupController.h"

namespace CorvaneLab {
namespace {

constexpr double Settle = 0.6; // longer than every opening animation

void Show(Engine::App& app, PopupNames popup, PopupData data = {}) {
    if (PopupController::Exists()) PopupController::Instance()->Show(popup, data);
    app.RunFor(Settle);
}

} // namespace

void ScreenTour::CloseAll(Engine::App& app) {
    if (PopupController::Exists()) PopupController::Instance()->HideAll();
    if (UIController::Exists()) UIController::Instance()->Widgets().RemainingCardsControl().Hide(false);
    app.RunFor(Settle);
}

std::vector<ScreenTour::Stop> ScreenTour::Stops() {
    std::vector<Stop> stops;
    stops.push_back({"table", [](Engine::App& app) { app.RunFor(Settle); }});
    stops.push_back({"remaining-cards", [](Engine::App& app) {
                         if (UIController::Exists()) UIController::Instance()->Widgets().RemainingCardsControl().Show();
                         app.RunFor(Settle);
                     }});
    stops.push_back({"settings", [](Engine::App& app) { Show(app, PopupNames::Settings); }});
    stops.push_back({"settings-languages", [](Engine::App& app) {
                         Show(app, PopupNames::Settings);
                         if (PopupController::Exists())
                             if (auto* popup = PopupController::Instance()->GetPopup<SettingsPopup>())
                                 popup->ShowLanguages();
                         app.RunFor(Settle);
                     }});
    stops.push_back({"settings-online", [](Engine::App& app) {
                         Show(app, PopupNames::Settings);
                         if (PopupController::Exists())
                             if (auto* popup = PopupController::Instance()->GetPopup<SettingsPopup>())
                                 popup->SelectTab(true);
                         app.RunFor(Settle);
                     }});
    stops.push_back({"settings-accessibility", [](Engine::App& app) {
                         Show(app, PopupNames::Settings);
                         if (PopupController::Exists())
                             if (auto* popup = PopupController::Instance()->GetPopup<SettingsPopup>())
                                 popup->SelectAccessibilityTab();
                         app.RunFor(Settle);
                     }});
    for (SettingNames name : {SettingNames::WinningScore, SettingNames::StraightGin, SettingNames::AILevel}) {
        stops.push_back({"setting-changed-" + std::string(SettingNamesName(name)),
                         [name](Engine::App& app) { Show(app, PopupNames::SettingChanged, {name}); }});
    }
    stops.push_back({"new-game", [](Engine::App& app) { Show(app, PopupNames::NewGame); }});
    stops.push_back({"scoreboard", [](Engine::App& app) { Show(app, PopupNames::Scoreboard); }});
    stops.push_back({"how-to-play", [](Engine::App& app) { Show(app, PopupNames::HowToPlay); }});
    stops.push_back({"how-to-play-scoring", [](Engine::App& app) {
                         Show(app, PopupNames::HowToPlay);
                         if (PopupController::Exists())
                             if (auto* popup = PopupController::Instance()->GetPopup<HowToPlayPopup>()) popup->ShowPage(true);
                         app.RunFor(Settle);
                     }});
    stops.push_back({"cards-tooltip", [](Engine::App& app) { Show(app, PopupNames::CardsTooltip); }});
    // Online play's popups: the choice of game, the tiers and the leaderboard once it has loaded.
    stops.push_back({"choose-game", [](Engine::App& app) { Show(app, PopupNames::ChooseGame); }});
    stops.push_back({"tiers-help", [](Engine::App& app) { Show(app, PopupNames::MultiplayerHelp); }});
    stops.push_back({"leaderboard", [](Engine::App& app) {
                         Show(app, PopupNames::Leaderboard);
                         app.RunFor(4.0);
                     }});
    return stops;
}

} // namespace CorvaneLab

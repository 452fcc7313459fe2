#include "app/SceneInstallers.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIController.h"
#include "app/GameServices.h"
#include "app/TableServices.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "flow/GameController.h"
#include "flow/UITableFlow.h"
#include "online/MultiplayerController.h"
#include "preferences/LocalizationController.h"
#include "preferences/SettingsController.h"
#include "services/RatePopup.h"
#include "table/AccessibilityControl.h"
#include "table/CardItem.h"
#include "table/GamePopupsBuilder.h"
#include "table/GameScreen.h"
#include "table/KeyboardControl.h"
#include "table/PlayerHandControl.h"
#include "table/SettingsPopup.h"
#include "table/SettingsPopupsBuilder.h"
#include "table/TutorialControlBuilder.h"
#include "table/UIController.h"
#include "ui/PopupController.h"

namespace CorvaneLab::Installers {

namespace {

// What the table shows at once when an option changes; the rest is read at the next game.
void OnSettingChanged(UIController& table, SettingNames name) {
    switch (name) {
    case SettingNames::CardRemainingTooltip: table.UpdateCardsTooltipVisibility(); break;
    case SettingNames::Hint: table.UpdateHintButtonVisibility(); break;
    case SettingNames::ConfirmCard:
        // A first tap made under the old option is forgotten.
        for (CardItem* card : table.Widgets().PlayerHandControl().Cards)
            if (card && card->ConfirmationPending) card->ResetConfirmation();
        break;
    default:
        table.Widgets().Accessibility().Apply(name, SettingsController::Instance()->GetBoolSetting(name));
        break;
    }
}

} // namespace

void BindTable(const TableSceneBuilder::Result& table, SettingsController& settings, OnlineHandle online,
               GameController& controller, GameServices& services, TutorialController& tutorial) {
    services.TutorialPresenter().SetTable(table.Table, table.Popups);
    if (table.Table == nullptr) return;
    controller.TableData = table.Table->Data();
    controller.AnimationData = table.Table->Animation();
    controller.SetTable(services.AdoptTable(std::make_unique<UITableFlow>(*table.Table, Engine::Localization::Instance())));
    TableBindings bindings;
    bindings.Context = &controller.GameContext();
    bindings.Computer = &std::as_const(controller).Computer();
    bindings.Manager = &controller.Manager();
    bindings.Settings = &controller.GameSettings;
    bindings.Flow = &controller;
    bindings.Triggers = &controller;
    auto tableServices = std::make_unique<TableServices>(settings, services.Statistics(), controller.DebugSettings);
    if (online.Multiplayer) tableServices->SetOnline(&online.Multiplayer->MultiplayerSettings());
    tableServices->SetTutorial(&tutorial);
    bindings.Services = &services.AdoptTableServices(std::move(tableServices));
    table.Table->Bind(bindings);
    UIController* tableController = table.Table;
    tableController->Keep(settings.Changed.Connect([tableController](SettingNames name) { OnSettingChanged(*tableController, name); }));
}

void InstallPopups(const TableSceneBuilder::Result& table, AIController& ai, const PreferencesHandle& preferences,
                   RateController& rate) {
    if (!table.PopupLayer || !table.Popups) return;
    table.Popups->SetSounds(preferences.Sounds);
    LocalizationController& texts = preferences.Texts;
    const PopupServices services{Engine::Localization::Instance(), &preferences.Options, &ai};
    GamePopupsBuilder::Build(table.PopupLayer, *table.Popups, *table.Table, services);
    const SettingsPopupsBuilder::Result settingsPopups = SettingsPopupsBuilder::Build(
        table.PopupLayer, *table.Popups, table.Table, services, static_cast<int>(ai.GetVisibleLevels().size()));
    // The language choice of the general tab: applied at once and stored for the next start.
    SettingsPopupsBuilder::BuildLanguageChoice(*settingsPopups.Settings, texts.Languages());
    SettingsPopup::LanguageHooks languageHooks;
    LocalizationController* localization = &texts;
    languageHooks.Current = [localization] { return localization->CurrentLanguageCode(); };
    languageHooks.Choose = [localization](const std::string& code) { return localization->SetLanguage(code); };
    settingsPopups.Settings->SetLanguageHooks(std::move(languageHooks));
    std::vector<Popup*> popups = table.Popups->Popups();
    popups.push_back(RatePopup::Build(table.PopupLayer, &rate));
    table.Popups->SetPopups(popups);
    if (table.Popups->IsStarted()) popups.back()->Initialize();
}

void InstallTableControls(Engine::Scene& scene, const TableSceneBuilder::Result& table) {
    if (table.Canvas && table.GameScreen)
        TutorialControlBuilder::Build(table.Content ? table.Content : table.Canvas->GetObject(),
                                      table.GameScreen->GetObject(), table.PopupLayer, *table.Table);
    if (table.Canvas) KeyboardControl::Build(scene, *table.Canvas, table.Table->Parts(), *table.Popups);
}

} // namespace CorvaneLab::Installers

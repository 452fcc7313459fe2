#pragma once
#include <vector>

#include "engine/text/Localization.h"
#include "table/PopupServices.h"

namespace Engine {
class Object;
}

namespace CorvaneLab {

class PopupController;
class SettingChangedPopup;
class SettingsPopup;
class UIController;

// Builds the settings popup and the setting-changed popup in the card-table style, and the table's
// buttons that lead to the settings and the scoreboard.
class SettingsPopupsBuilder {
public:
    struct Result {
        SettingsPopup* Settings = nullptr;
        SettingChangedPopup* SettingChanged = nullptr;
    };

    // Builds both popups under the layer and adds them to the controller's popups; with a table,
    // also its settings button and the tap on its score panel. `levelCount`: the computer levels a
    // player may choose, one segment each.
    static Result Build(Engine::Object* popupLayer, PopupController& popups, UIController* table,
                        const PopupServices& services, int levelCount = 5);

    static SettingsPopup* BuildSettings(Engine::Object* parent, const PopupServices& services, int levelCount = 5);
    static SettingChangedPopup* BuildSettingChanged(Engine::Object* parent, const PopupServices& services);
    static void BuildTableButtons(UIController& table);
    // The accessibility tab's content on the popup's page.
    static void BuildAccessibilityTab(SettingsPopup& popup, const PopupServices& services, Engine::Object* page,
                                      float width);
    // The list of languages the general tab's language button opens, each by its own name.
    static void BuildLanguageChoice(SettingsPopup& popup, const std::vector<Engine::Localization::Language>& languages);
};

} // namespace CorvaneLab

#pragma once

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
    // also its settings button and the tap on its score panel.
    static Result Build(Engine::Object* popupLayer, PopupController& popups, UIController* table);

    static SettingsPopup* BuildSettings(Engine::Object* parent);
    static SettingChangedPopup* BuildSettingChanged(Engine::Object* parent);
    static void BuildTableButtons(UIController& table);
    // The accessibility tab's content on the popup's page.
    static void BuildAccessibilityTab(SettingsPopup& popup, Engine::Object* page, float width);
};

} // namespace CorvaneLab

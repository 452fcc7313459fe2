#pragma once
#include <optional>

#include "preferences/SettingNames.h"
#include "ui/Popup.h"

namespace Engine {
class Localization;
class LocalizationComponent;
}

namespace CorvaneLab {

class AIController;
class SettingsController;

// Tells the player that a changed option applies from the next game, and offers to start one now.
// Shown with the option's SettingNames value; without one it hides itself.
class SettingChangedPopup : public Popup {
public:
    Engine::LocalizationComponent* Title = nullptr;
    Engine::LocalizationComponent* Description = nullptr;
    // The language's texts, handed in by the builder.
    const Engine::Localization* Texts = nullptr;
    // The options and the computer levels, handed in by the builder (none when built on its own).
    const SettingsController* Settings = nullptr;
    const AIController* Computer = nullptr;

    PopupNames Id() const override { return PopupNames::SettingChanged; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }

    void OnClose();
    // Leaves the game in progress for a new one against the computer.
    void OnNewGame();

    std::optional<SettingNames> Setting() const { return _setting; }

private:
    std::optional<SettingNames> _setting;
};

} // namespace CorvaneLab

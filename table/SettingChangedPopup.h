#pragma once
#include <optional>

#include "preferences/SettingNames.h"
#include "ui/Popup.h"

namespace Engine {
class LocalizationComponent;
}

namespace CorvaneLab {

// Tells the player that a changed option applies from the next game, and offers to start one now.
// Shown with the option's SettingNames value; without one it hides itself.
class SettingChangedPopup : public Popup {
public:
    Engine::LocalizationComponent* Title = nullptr;
    Engine::LocalizationComponent* Description = nullptr;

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

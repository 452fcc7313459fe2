#pragma once
#include "ui/WatchAdPopupBase.h"

namespace Engine {
class LocalizationComponent;
}

namespace CorvaneLab {

// Asks whether to leave the running game for a new one (against the computer, or online when the
// popup was opened with true).
class NewGamePopup : public WatchAdPopupBase {
public:
    Engine::LocalizationComponent* Message = nullptr;

    PopupNames Id() const override { return PopupNames::NewGame; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }

    // Sends NewGame; the new game's handling closes every popup.
    void OnYes();
    void OnNo();
    void OnClose();
    void OnAdWatched(const std::any& /*parameter*/) override {}

    bool NewMultiplayer() const { return _newMultiplayer; }

private:
    bool _newMultiplayer = false;
};

} // namespace CorvaneLab

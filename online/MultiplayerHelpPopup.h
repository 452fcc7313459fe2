#pragma once
#include <vector>

#include "ui/Popup.h"

namespace CorvaneLab {

class MultiplayerController;
class TierItem;

// How online play works, with the list of tiers and the player's tier marked.
class MultiplayerHelpPopup : public Popup {
public:
    std::vector<TierItem*> Tiers;
    const MultiplayerController* Controller = nullptr;

    PopupNames Id() const override { return PopupNames::MultiplayerHelp; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }
    void OnClose();
};

} // namespace CorvaneLab

#include "online/MultiplayerHelpPopup.h"

#include "engine/core/Object.h"
#include "online/MultiplayerController.h"
#include "online/TierItem.h"

namespace CorvaneLab {

void MultiplayerHelpPopup::OnShowing(const PopupData&) {
    if (Controller == nullptr) return;
    const std::vector<Tier>& tiers = Controller->Tiers();
    for (std::size_t i = 0; i < Tiers.size(); ++i) {
        if (Tiers[i] == nullptr) continue;
        // Surplus rows are hidden: with six rows and four tiers, rows 4 and 5 go inactive.
        Tiers[i]->GetObject()->SetActive(i < tiers.size());
        if (i < tiers.size()) Tiers[i]->UpdateRender(&tiers[i], Controller->CurrentTier());
    }
}

void MultiplayerHelpPopup::OnClose() {
    PlaySound(Sfx::CommonTap);
    Hide();
}

} // namespace CorvaneLab

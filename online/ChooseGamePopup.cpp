#include "online/ChooseGamePopup.h"

#include "engine/core/Object.h"
#include "rules/GameContext.h"
#include "rules/NewGameOptions.h"
#include "table/ITriggerSink.h"

namespace CorvaneLab {

void ChooseGamePopup::OnShowing(const PopupData& inData) {
    // The pointer form of any_cast gives null for a value that is not a bool, so missing or
    // foreign data leaves the popup closable.
    const bool* canClose = inData.empty() ? nullptr : std::any_cast<bool>(&inData.front());
    _canClose = canClose ? *canClose : true;
    const bool multiplayer = Context && Context->MultiplayerGame;
    if (NewGame) NewGame->SetActive(!multiplayer);
    if (OfflineGame) OfflineGame->SetActive(multiplayer);
    if (CloseButton) CloseButton->SetActive(_canClose);
}

void ChooseGamePopup::OnOfflineGame() {
    PlaySound(Sfx::CommonTap);
    Hide();
    if (Triggers) Triggers->Trigger(StateTrigger::NewGame, NewGameOptions{});
}

void ChooseGamePopup::OnMultiplayerGame() {
    PlaySound(Sfx::CommonTap);
    NewGameOptions options;
    options.Multiplayer = true;
    if (Triggers) Triggers->Trigger(StateTrigger::NewGame, options);
}

void ChooseGamePopup::OnClose() {
    if (!_canClose) return;
    PlaySound(Sfx::CommonTap);
    Hide();
}

} // namespace CorvaneLab

/*
 * Sets its buttons by whether an online game is running, and turns a tap on one into a NewGame
 * trigger whose options say if the next game is online.
 */
#include "online/ChooseGamePopup.h"

#include "engine/core/Object.h"
#include "preferences/MediaController.h"
#include "rules/GameContext.h"
#include "rules/NewGameOptions.h"
#include "table/ITriggerSink.h"

namespace CorvaneLab {

namespace {
void Tap() {
    if (MediaController* media = MediaController::Existing()) media->PlaySound(Sfx::CommonTap);
}
} // namespace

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
    Tap();
    Hide();
    if (Triggers) Triggers->Trigger(StateTrigger::NewGame, NewGameOptions{});
}

void ChooseGamePopup::OnMultiplayerGame() {
    Tap();
    NewGameOptions options;
    options.Multiplayer = true;
    if (Triggers) Triggers->Trigger(StateTrigger::NewGame, options);
}

void ChooseGamePopup::OnClose() {
    // Background clicks arrive here too, so this check also covers them.
    if (!_canClose) return;
    Tap();
    Hide();
}

} // namespace CorvaneLab

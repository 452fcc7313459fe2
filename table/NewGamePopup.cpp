#include "table/NewGamePopup.h"

#include "engine/text/LocalizationComponent.h"
#include "rules/NewGameOptions.h"
#include "table/GamePopupContext.h"
#include "table/ITableTutorial.h"

namespace CorvaneLab {

void NewGamePopup::OnShowing(const PopupData& inData) {
    const bool* multiplayer = inData.empty() ? nullptr : std::any_cast<bool>(&inData.front());
    _newMultiplayer = multiplayer != nullptr && *multiplayer;
    const char* term = _newMultiplayer                                         ? "popup/new-game/message-online"
                       : GamePopupContext::Tutorial().IsPlayingTutorialRounds() ? "popup/new-game/message-tutorial"
                                                                                : "popup/new-game/message";
    if (Message) Message->SetTerm(term);
}

void NewGamePopup::OnYes() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    NewGameOptions options;
    options.ForceStart = true;
    options.Multiplayer = _newMultiplayer;
    GamePopupContext::SendTrigger(StateTrigger::NewGame, options);
}

void NewGamePopup::OnNo() { OnClose(); }

void NewGamePopup::OnClose() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
}

} // namespace CorvaneLab

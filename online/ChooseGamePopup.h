#pragma once
#include "ui/WatchAdPopupBase.h"

namespace CorvaneLab {

class GameContext;
class ITriggerSink;

// Chooses the next game: an online game (after a rewarded advertisement, played by the new-game
// handling), or a game against the computer (a new one, or back to the saved one from an online game).
class ChooseGamePopup : public WatchAdPopupBase {
public:
    Engine::Object* NewGame = nullptr;
    Engine::Object* OfflineGame = nullptr;
    Engine::Object* CloseButton = nullptr;
    ITriggerSink* Triggers = nullptr;
    const GameContext* Context = nullptr;

    PopupNames Id() const override { return PopupNames::ChooseGame; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }

    void OnOfflineGame();
    void OnMultiplayerGame();
    void OnClose();
    bool CanClose() const { return _canClose; }

private:
    bool _canClose = true;
};

} // namespace CorvaneLab

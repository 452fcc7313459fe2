#pragma once
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/WatchAdPopupBase.h"

namespace Engine {
class AlphaGroup;
class Localization;
class LocalizationComponent;
class Object;
class Text;
}

namespace CorvaneLab {

// Shown when a game ends: a short celebration for a win, then the game score, the box bonus, the game
// bonus and the totals line by line, and the best-score badge (or, online, the points won or lost).
// Every number is read from the game record.
class GameResultPopup : public WatchAdPopupBase {
public:
    // The language's texts, handed in by the builder.
    const Engine::Localization* Texts = nullptr;
    static constexpr int RevealAnimationId = 9502;

    Engine::LocalizationComponent* RoundResult = nullptr;
    Engine::Text* PlayerGameScore = nullptr;
    Engine::Text* OpponentGameScore = nullptr;
    Engine::Text* PlayerBoxBonus = nullptr;
    Engine::Text* OpponentBoxBonus = nullptr;
    Engine::Text* PlayerGameBonus = nullptr;
    Engine::Text* OpponentGameBonus = nullptr;
    Engine::Text* PlayerTotalScore = nullptr;
    Engine::Text* OpponentTotalScore = nullptr;
    Engine::AlphaGroup* RoundScoreCg = nullptr;
    Engine::AlphaGroup* BoxBonusCg = nullptr;
    Engine::AlphaGroup* GameBonusCg = nullptr;
    Engine::AlphaGroup* TotalScoreCg = nullptr;
    Engine::AlphaGroup* BestScoreCg = nullptr;
    Engine::AlphaGroup* MultiplayerPointsCg = nullptr;
    Engine::Text* MultiplayerPointsDifference = nullptr;
    // The celebration; a GameResultWinVfx on it is played when shown.
    Engine::Object* WinVfx = nullptr;
    double TextAnimationDuration = 0.15;
    double PanelShowAnimationDuration = 0.2;
    Engine::Object* MultiplayerButton = nullptr;
    float OfflineGameHeight = 900;
    float MultiplayerGameHeight = 820;

    PopupNames Id() const override { return PopupNames::GameResult; }
    void OnShowing(const PopupData& inData) override;
    void OnHiding() override;
    void OnClosed() override;

    void OnContinue();
    void OnClose();
    void OnMultiplayer();
    void OnAdWatched(const std::any& /*parameter*/) override {}

    // The reveal has shown its last line.
    bool IsRevealed() const { return _revealed; }

private:
    Engine::Routine Reveal();
    void ShowWinVfx(bool show);

    bool _continued = false; // this showing has sent its Next
    bool _revealed = false;
    Engine::RoutineHandle _reveal;
};

} // namespace CorvaneLab

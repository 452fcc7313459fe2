#pragma once
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/Popup.h"

namespace Engine {
class AlphaGroup;
class Localization;
class LocalizationComponent;
class Object;
class Text;
}

namespace CorvaneLab {

// Shown after every round: reveals the deadwood of both hands, the bonus, the round's points and the
// running totals line by line, then offers Continue. In an unfinished online game a countdown
// continues by itself. Every number is read from the game record.
class RoundResultPopup : public Popup {
public:
    // Every reveal animation carries it, so a new showing can stop the previous one.
    static constexpr int RevealAnimationId = 9501;

    // The language's texts, handed in by the builder.
    const Engine::Localization* Texts = nullptr;

    Engine::LocalizationComponent* RoundNumber = nullptr;
    Engine::LocalizationComponent* RoundResult = nullptr;
    Engine::Text* PlayerDeadwood = nullptr;
    Engine::Text* OpponentDeadwood = nullptr;
    Engine::LocalizationComponent* BonusType = nullptr;
    Engine::Text* PlayerBonus = nullptr;
    Engine::Text* OpponentBonus = nullptr;
    Engine::Text* PlayerRoundScore = nullptr;
    Engine::Text* OpponentRoundScore = nullptr;
    Engine::Text* PlayerTotalScore = nullptr;
    Engine::Text* OpponentTotalScore = nullptr;
    Engine::AlphaGroup* DeadwoodCg = nullptr;
    Engine::AlphaGroup* BonusScoreCg = nullptr;
    Engine::AlphaGroup* RoundScoreCg = nullptr;
    Engine::AlphaGroup* TotalScoreCg = nullptr;
    Engine::AlphaGroup* ReachToWinCg = nullptr;
    Engine::AlphaGroup* ContinueButtonCg = nullptr;
    Engine::LocalizationComponent* ReachToWinScore = nullptr;
    Engine::Object* ContinueButton = nullptr;
    Engine::Object* CommonContinue = nullptr;
    Engine::Object* CountdownContinue = nullptr;
    Engine::Text* Countdown = nullptr;
    // The round's deal commitment and that it can be checked (shown from the start of the reveal).
    Engine::LocalizationComponent* DealLine = nullptr;
    double TextAnimationDuration = 0.15;
    double PanelShowAnimationDuration = 0.2;

    PopupNames Id() const override { return PopupNames::RoundResult; }
    void OnShowing(const PopupData& inData) override;
    void OnClosed() override;
    void Update(float deltaTime) override;
    // Every frame while it runs.
    std::optional<double> NextUpdateDue() const override;

    // The continue button (and the end of the countdown).
    void OnContinue();
    void OnClose();

    bool CanGoNext() const { return _canGoNext; }
    bool IsTimerRunning() const { return _timerRunning; }
    float RemainingTime() const { return _remainingTime; }

private:
    void SetupCountdown();
    void WriteCountdown();
    Engine::Routine Reveal();

    bool _canGoNext = false;
    float _remainingTime = 0.0f;
    bool _timerRunning = false;
    bool _continued = false; // this showing has sent its Next
    Engine::RoutineHandle _reveal;
};

} // namespace CorvaneLab

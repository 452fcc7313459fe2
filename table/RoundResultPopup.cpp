#include "table/RoundResultPopup.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Text.h"
#include "rules/GameContext.h"
#include "rules/GameSave.h"
#include "rules/GameSettings.h"
#include "rules/RoundScore.h"
#include "table/DealLabelControl.h"
#include "table/GamePopupContext.h"
#include "table/GamePopupStyle.h"
#include "table/ITableOnline.h"
#include "table/ITableTutorial.h"
#include "table/RoundResultTerms.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

void RoundResultPopup::OnShowing(const PopupData& /*inData*/) {
    _canGoNext = false;
    _continued = false;
    SetupCountdown();
    // An earlier reveal and its tweens are stopped before the new one starts, or two routines
    // would write to the same texts and panels.
    StopRoutine(_reveal);
    Engine::Tweens::KillById(RevealAnimationId);
    _reveal = StartRoutine(Reveal());
}

// Stops the countdown, the coroutine and its tweens, so nothing goes on changing the popup or
// presses Next after it has closed.
void RoundResultPopup::OnClosed() {
    _timerRunning = false;
    StopRoutine(_reveal);
    Engine::Tweens::KillById(RevealAnimationId);
}

void RoundResultPopup::SetupCountdown() {
    _remainingTime = GamePopupContext::Online().RoundResultCountdownSeconds();
    const GameContext* context = GamePopupContext::Context();
    const GameSave* save = GamePopupContext::Save();
    _timerRunning = context && save && context->MultiplayerGame && !save->IsGameFinished(GamePopupContext::Settings());
    if (CommonContinue) CommonContinue->SetActive(!_timerRunning);
    if (CountdownContinue) CountdownContinue->SetActive(_timerRunning);
    WriteCountdown();
}

void RoundResultPopup::WriteCountdown() {
    if (Countdown == nullptr) return;
    // Rounds to the nearest second: 4.6 shows as 00:05, and anything below half a second shows as
    // 00:00 shortly before the time is really up.
    const long seconds = std::lround(std::max(0.0f, _remainingTime));
    Countdown->SetText(fmt::format("00:{:02}", seconds));
}

void RoundResultPopup::Update(float deltaTime) {
    if (!_timerRunning) return;
    const float before = _remainingTime;
    _remainingTime -= deltaTime;
    if (_remainingTime <= 0.0f) _remainingTime = 0.0f;
    WriteCountdown();
    // Fires on the step that crosses zero: with 0.01 left and a step of 0.016 the time is clamped
    // to 0 while the earlier value was still positive.
    if (_remainingTime <= 0.0f && before > 0.0f) {
        _timerRunning = false;
        // The reveal may still be running and Next still locked; without this OnContinue would
        // return at once and the game would wait.
        _canGoNext = true;
        OnContinue();
    }
}

void RoundResultPopup::OnContinue() {
    // One Next per showing: a second tap while the popup shrinks away, or the countdown running out
    // after a tap, must not move the game on twice.
    if (!_canGoNext || _continued) return;
    _continued = true;
    _canGoNext = false;
    _timerRunning = false;
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
    GamePopupContext::SendTrigger(StateTrigger::Next);
    GamePopupContext::Tutorial().OnRoundResultContinue();
}

// Closes the popup without sending the Next trigger, so this path alone does not move the game on.
void RoundResultPopup::OnClose() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
}

Engine::Routine RoundResultPopup::Reveal() {
    for (Engine::AlphaGroup* group : {DeadwoodCg, BonusScoreCg, RoundScoreCg, TotalScoreCg, ReachToWinCg, ContinueButtonCg})
        if (group) group->SetAlpha(0.0f);
    if (ContinueButton) ContinueButton->SetActive(false);
    for (Engine::Text* text : {PlayerDeadwood, OpponentDeadwood, PlayerBonus, OpponentBonus, PlayerRoundScore,
                               OpponentRoundScore, PlayerTotalScore, OpponentTotalScore})
        if (text) text->SetText("");

    // Everything shown is read now, so a later change of the record cannot mix two rounds.
    const GameSave* save = GamePopupContext::Save();
    const GameSettings& settings = GamePopupContext::Settings();
    const UIControllerData& data = GamePopupContext::TableData();
    const RoundScore* last = GamePopupContext::GetLastRoundScore();
    const RoundScore score = last ? *last : RoundScore{};
    const RoundResultTypes result = score.GetRoundResultType(settings);
    const int playerPoints = score.GetPlayerScore(settings);
    const int opponentPoints = score.GetOpponentScore(settings);
    const int playerTotal = save ? save->PlayerScore(settings) : 0;
    const int opponentTotal = save ? save->OpponentScore(settings) : 0;
    const bool finished = save == nullptr || save->IsGameFinished(settings);

    if (RoundNumber) RoundNumber->SetNumber("value", save ? static_cast<long long>(save->RoundScores.size()) : 0);
    if (RoundResult) {
        RoundResult->SetTerm(RoundResultTerms::ResultTerm(result));
        // The outcome line in the scoreboard's winning, losing or draw colour.
        if (auto* text = RoundResult->GetComponent<Engine::Text>())
            text->SetColor(data.GetScoreboardTextColor(playerPoints, opponentPoints));
    }
    if (BonusType) BonusType->SetTerm(RoundResultTerms::BonusTerm(score.BonusType));
    if (ReachToWinScore) ReachToWinScore->SetNumber("value", save ? save->WinningScore : 0);
    if (ReachToWinCg) ReachToWinCg->GetObject()->SetActive(!finished);
    DealLabelControl::Apply(DealLine, save ? &save->Deal : nullptr, true);

    switch (result) {
    case RoundResultTypes::PlayerWon: GamePopupContext::PlaySound(Sfx::RoundWin); break;
    case RoundResultTypes::PlayerLost: GamePopupContext::PlaySound(Sfx::RoundLose); break;
    case RoundResultTypes::Draw: GamePopupContext::PlaySound(Sfx::RoundDraw); break;
    }

    const double write = TextAnimationDuration;
    const double fade = PanelShowAnimationDuration;
    const int id = RevealAnimationId;

    GamePopupStyle::WriteIn(PlayerDeadwood, data.GetFormattedScore(score.PlayerDeadwood, *Texts), write, id);
    GamePopupStyle::WriteIn(OpponentDeadwood, data.GetFormattedScore(score.OpponentDeadwood, *Texts), write, id);
    Engine::Tween deadwood = GamePopupStyle::FadeIn(DeadwoodCg, fade, id);
    co_await deadwood;

    GamePopupStyle::WriteIn(PlayerBonus, data.GetFormattedScore(score.PlayerBonus, *Texts), write, id);
    GamePopupStyle::WriteIn(OpponentBonus, data.GetFormattedScore(score.OpponentBonus, *Texts), write, id);
    Engine::Tween bonus = GamePopupStyle::FadeIn(BonusScoreCg, fade, id);
    co_await bonus;

    if (PlayerRoundScore) PlayerRoundScore->SetColor(data.GetScoreboardTextColor(playerPoints, opponentPoints));
    if (OpponentRoundScore) OpponentRoundScore->SetColor(data.GetScoreboardTextColor(opponentPoints, playerPoints));
    GamePopupStyle::WriteIn(PlayerRoundScore, data.GetFormattedScore(playerPoints, *Texts), write, id);
    GamePopupStyle::WriteIn(OpponentRoundScore, data.GetFormattedScore(opponentPoints, *Texts), write, id);
    Engine::Tween round = GamePopupStyle::FadeIn(RoundScoreCg, fade, id);
    co_await round;

    GamePopupStyle::WriteIn(PlayerTotalScore, data.GetFormattedScore(playerTotal, *Texts), write, id);
    GamePopupStyle::WriteIn(OpponentTotalScore, data.GetFormattedScore(opponentTotal, *Texts), write, id);
    Engine::Tween total = GamePopupStyle::FadeIn(TotalScoreCg, fade, id);
    co_await total;

    Engine::Tween reach = GamePopupStyle::FadeIn(ReachToWinCg, fade, id);
    co_await reach;

    if (ContinueButton) ContinueButton->SetActive(true);
    Engine::Tween button = GamePopupStyle::FadeIn(ContinueButtonCg, fade, id);
    co_await button;

    GamePopupContext::Tutorial().OnRoundResultShown();
    if (!_continued) _canGoNext = true;
}

// While the countdown runs an update is due immediately, which keeps Update being called;
// otherwise the popup asks for none.
std::optional<double> RoundResultPopup::NextUpdateDue() const {
    if (!(_timerRunning)) return std::nullopt;
    return Engine::Time::Now();
}

} // namespace CorvaneLab

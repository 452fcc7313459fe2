#include "online/ProfileControl.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/EmojiPainter.h"
#include "online/MultiplayerSettings.h"
#include "table/ITriggerSink.h"
#include "ui/TextEllipsis.h"

namespace CorvaneLab {

namespace {
void SetActive(Engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

std::string ProfileControl::TimerText(float remainingSeconds) {
    if (remainingSeconds < 60.0f) return fmt::format("0:{:02}", static_cast<int>(std::lround(remainingSeconds)));
    // From a minute on the fraction is cut off: 100.9 becomes 100 and shows as "1:40".
    const int whole = static_cast<int>(remainingSeconds);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void ProfileControl::Setup() {
    if (EmojiShowcaseContainer) {
        EmojiShowcaseContainer->SetAlpha(0);
        EmojiShowcaseContainer->GetObject()->SetActive(false);
    }
    // Without Settings the default turn time stays in force.
    if (Settings) _turnTimeSeconds = Settings->TurnTimeSeconds;
}

void ProfileControl::OnGameLaunch(bool multiplayerGame) {
    SetActive(PlayerName ? PlayerName->GetObject() : nullptr, true);
    _multiplayerGame = multiplayerGame;
    SetActive(CurrentTurnPanel, false);
    UpdatePosition(false);
    StopTimer();
}

void ProfileControl::OnActionStart() {
    SetActive(CurrentTurnPanel, true);
    if (_multiplayerGame) StartTimer(_turnTimeSeconds);
}

// The marker stays on, as the side may still be on turn after an action; OnTurnEnd clears it.
void ProfileControl::OnActionEnd() {
    if (_multiplayerGame) StopTimer();
}

void ProfileControl::OnTurnEnd() {
    SetActive(CurrentTurnPanel, false);
    if (_multiplayerGame) StopTimer();
}

void ProfileControl::UpdatePosition(bool disclosure) {
    if (auto* rect = GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(disclosure ? DisclosurePosition : CommonPosition);
}

void ProfileControl::StartTimer(float seconds) {
    // The starting time is kept beside the remaining time as the base for the bar's share.
    _remainingTime = _startingTime = seconds;
    _timerRunning = true;
    SetActive(Timer ? Timer->GetObject() : nullptr, true);
    SetActive(TimerBar, true);
    ShowTimer();
}

void ProfileControl::StopTimer() {
    _timerRunning = false;
    SetActive(Timer ? Timer->GetObject() : nullptr, false);
    SetActive(TimerBar, false);
}

void ProfileControl::ShowTimer() {
    if (Timer) Timer->SetText(TimerText(_remainingTime));
    if (TimerFill) {
        // With 6 of 15 seconds left the share is 0.4. A starting time of zero gives an empty bar
        // instead of a division by zero.
        const float share = _startingTime > 0 ? _remainingTime / _startingTime : 0.0f;
        TimerFill->SetAnchorMax({TimerFill->AnchorMax().X, share});
    }
}

void ProfileControl::Update(float deltaTime) {
    if (!_timerRunning || (IsTimerPaused && IsTimerPaused())) return;
    const float previous = _remainingTime;
    _remainingTime = std::max(0.0f, _remainingTime - deltaTime);
    ShowTimer();
    if (_remainingTime <= 0.0f && previous > 0.0f) {
        StopTimer();
        if (Triggers) Triggers->Trigger(StateTrigger::TimerEnd);
    }
}

void ProfileControl::ShowName(const std::string& name) {
    if (PlayerName == nullptr) return;
    const float width = _multiplayerGame ? NameWidthWithTimer : NameWidth;
    if (width > 0) {
        if (auto* rect = PlayerName->GetRectTransform()) {
            rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
            rect->SetAnchoredPosition({NameLeft + width / 2, rect->AnchoredPosition().Y});
        }
    }
    SetTextWithEllipsis(*PlayerName, name);
}

std::optional<double> ProfileControl::NextUpdateDue() const {
    if (!_timerRunning) return std::nullopt;
    return Engine::Time::Now() + std::min(BarStepSeconds, static_cast<double>(_remainingTime));
}

void ProfileControl::ShowEmoji(EmojiType type) {
    if (EmojiShowcaseContainer == nullptr) return;
    // An earlier showing must be killed first, or its final callback would hide the new emoji too
    // soon. The alpha then restarts from 0. With the default durations a showing lasts 0.2 + 2.0 +
    // 0.2 = 2.4 seconds.
    Engine::Tweens::KillById(EmojiShowcaseAnimationId);
    if (EmojiShowcaseImage) EmojiShowcaseImage->SetSprite(EmojiPainter::MakeSprite(type));
    Engine::AlphaGroup* group = EmojiShowcaseContainer;
    group->GetObject()->SetActive(true);
    group->SetAlpha(0);
    Engine::Tweens::NewSequence()
        .SetId(EmojiShowcaseAnimationId)
        .SetTarget(group->GetObject())
        .Append(group->DoFade(1, EmojiShowcaseFadeInOutDuration))
        .AppendInterval(EmojiShowcaseDuration)
        .Append(group->DoFade(0, EmojiShowcaseFadeInOutDuration))
        .AppendCallback([group] { group->GetObject()->SetActive(false); });
}

} // namespace CorvaneLab

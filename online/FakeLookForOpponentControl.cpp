#include "online/FakeLookForOpponentControl.h"

#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/MultiplayerController.h"
#include "common/ISoundPlayer.h"

namespace CorvaneLab {

namespace {
// The pulse loops without end outside the sequence, so it has its own id and must be killed
// separately.
constexpr int SpinnerAnimationId = 46461;
}

Engine::Sequence FakeLookForOpponentControl::Showcase() {
    FoundOpponent = false;
    _killed = false;
    Engine::Tweens::KillById(AnimationId);
    Engine::Object* self = GetObject();
    self->SetActive(true);
    if (SearchingPanel) SearchingPanel->SetActive(true);
    if (FoundPanel) FoundPanel->SetActive(false);
    if (AlphaGroup) AlphaGroup->SetAlpha(0);
    if (Spinner)
        if (auto* rect = Engine::RectTransform::Of(Spinner)) {
            rect->SetLocalScale(0.8f);
            rect->DoScale(1.1f, 0.6).SetEase(Engine::Ease::InOutSine).SetLoops(-1, Engine::Detail::TweenCore::LoopType::Yoyo).SetId(SpinnerAnimationId);
        }
    const double search = Settings ? Engine::Random::Shared().Range(Settings->SearchForFakeOpponentDuration.X,
                                                                    Settings->SearchForFakeOpponentDuration.Y)
                                   : 2.0;
    const double found = Settings ? Settings->FakeOpponentFoundDelay : 1.0;
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.SetId(AnimationId);
    if (AlphaGroup) sequence.Append(AlphaGroup->DoFade(1, ShowHideDuration));
    sequence.AppendInterval(search);
    sequence.AppendCallback([this] {
        Engine::Tweens::KillById(SpinnerAnimationId);
        if (SearchingPanel) SearchingPanel->SetActive(false);
        if (FoundPanel) FoundPanel->SetActive(true);
        if (FoundName && Controller) FoundName->SetText(Controller->CurrentFakeOpponentName());
        if (Sounds) Sounds->PlaySound(Sfx::RoomEnter);
    });
    sequence.AppendInterval(found);
    if (AlphaGroup) sequence.Append(AlphaGroup->DoFade(0, ShowHideDuration));
    sequence.OnComplete([this, self] {
        Engine::Tweens::KillById(SpinnerAnimationId);
        self->SetActive(false);
        FoundOpponent = !_killed;
        _killed = false;
    });
    return sequence;
}

void FakeLookForOpponentControl::OnClose() {
    if (Sounds) Sounds->PlaySound(Sfx::CommonTap);
    _killed = true;
    Engine::Tweens::KillById(AnimationId, true);
}

// The result is written after the sequence has ended, so the target of found must live at least
// that long.
Engine::Routine FakeLookForOpponentControl::Run(bool* found) {
    Engine::Sequence sequence = Showcase();
    co_await sequence;
    if (found) *found = FoundOpponent;
}

} // namespace CorvaneLab

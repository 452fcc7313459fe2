#include "online/TierUnlockedPopup.h"

#include "engine/core/Object.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "online/MultiplayerController.h"
#include "online/TierIconPainter.h"

namespace CorvaneLab {

namespace {
// Shared by the effect tweens, so one KillById stops them all; the badge's own fade does not carry
// it and is left alone.
constexpr int EffectsAnimationId = 46470;

void SetActive(Engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

// Effects are pictures that breathe (and, for the burst, grow and fade) while they are on.
void Animate(Engine::Object* effect, double pulseSeconds, float growTo) {
    if (effect == nullptr) return;
    auto* rect = Engine::RectTransform::Of(effect);
    if (rect == nullptr) return;
    // A growTo of zero or less selects the endless pulse, where pulseSeconds is one leg: 0.25
    // gives a full cycle of 0.5 seconds. A positive growTo selects the single burst and ignores
    // pulseSeconds.
    if (growTo <= 0) {
        rect->SetLocalScale(0.9f);
        rect->DoScale(1.08f, pulseSeconds)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::Detail::TweenCore::LoopType::Yoyo)
            .SetId(EffectsAnimationId);
    } else {
        rect->SetLocalScale(0.3f);
        rect->DoScale(growTo, 0.6).SetEase(Engine::Ease::OutCubic).SetId(EffectsAnimationId);
        if (auto* group = effect->GetComponent<Engine::AlphaGroup>()) {
            group->SetAlpha(1);
            group->DoFade(0, 0.8).SetDelay(0.2).SetId(EffectsAnimationId);
        }
    }
}
} // namespace

void TierUnlockedPopup::ShowTier(bool previous) {
    if (Controller == nullptr) return;
    const Tier* tier = previous ? Controller->PreviousTier() : Controller->CurrentTier();
    // Without a previous tier the current one stands in, so the badge looks the same before and
    // after the burst.
    if (tier == nullptr) tier = Controller->CurrentTier();
    if (tier == nullptr) return;
    if (TierIcon) TierIcon->SetSprite(TierIconPainter::MakeSprite(tier->Icon()));
    if (TierText) TierText->SetTerm(tier->Term());
}

void TierUnlockedPopup::OnShowing(const PopupData&) {
    _canClose = false;
    if (AlphaGroup) AlphaGroup->SetAlpha(0);
    ShowTier(true);
    // The pulses loop without end, so any left from an earlier showing must be stopped here.
    Engine::Tweens::KillById(EffectsAnimationId);
    SetActive(TransformingVfx, false);
    SetActive(BlowVfx, false);
    SetActive(ShiningVfx, false);
}

void TierUnlockedPopup::OnShown() { StartRoutine(Celebrate()); }

Engine::Routine TierUnlockedPopup::Celebrate() {
    SetActive(TransformingVfx, true);
    Animate(TransformingVfx, 0.25, 0);
    if (AlphaGroup) AlphaGroup->SetAlpha(0.6f); // the old badge shows through the swirl
    co_await Engine::WaitSeconds(TransformingDelaySeconds);
    PlaySound(Sfx::TierUnlocking);
    co_await Engine::WaitSeconds(TransformingSeconds);
    PlaySound(Sfx::Poof);
    PlaySound(Sfx::TierUnlocked);
    Engine::Tweens::KillById(EffectsAnimationId);
    SetActive(TransformingVfx, false);
    SetActive(BlowVfx, true);
    Animate(BlowVfx, 0, 1.6f);
    ShowTier(false);
    if (AlphaGroup) {
        AlphaGroup->SetAlpha(0);
        Engine::Tween fade = AlphaGroup->DoFade(1, FadeInSeconds);
        co_await fade;
    }
    SetActive(ShiningVfx, true);
    Animate(ShiningVfx, 1.6, 0);
    _canClose = true;
}

void TierUnlockedPopup::OnClose() {
    if (!_canClose) return;
    PlaySound(Sfx::CommonTap);
    Engine::Tweens::KillById(EffectsAnimationId);
    SetActive(ShiningVfx, false);
    Hide();
}

} // namespace CorvaneLab

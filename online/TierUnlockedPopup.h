#pragma once
#include "engine/routine/Routine.h"
#include "ui/Popup.h"

namespace Engine {
class AlphaGroup;
class Image;
class LocalizationComponent;
}

namespace CorvaneLab {

class MultiplayerController;

// Celebrates a promotion: the old badge transforms (a swirl and a rising sound), bursts with a poof, and
// the new tier's badge and name fade in under a slow shine. It can be closed once the show is over.
class TierUnlockedPopup : public Popup {
public:
    Engine::Image* TierIcon = nullptr;
    Engine::LocalizationComponent* TierText = nullptr;
    Engine::AlphaGroup* AlphaGroup = nullptr;
    Engine::Object* TransformingVfx = nullptr;
    Engine::Object* BlowVfx = nullptr;
    Engine::Object* ShiningVfx = nullptr;
    double TransformingDelaySeconds = 0.4;
    double TransformingSeconds = 1.4;
    double FadeInSeconds = 0.5;
    const MultiplayerController* Controller = nullptr;

    PopupNames Id() const override { return PopupNames::TierUnlocked; }
    void OnShowing(const PopupData& inData) override;
    void OnShown() override;
    void OnBackgroundClicked() override { OnClose(); }
    void OnClose();
    bool CanClose() const { return _canClose; }

private:
    Engine::Routine Celebrate();
    void ShowTier(bool previous);

    bool _canClose = false;
};

} // namespace CorvaneLab

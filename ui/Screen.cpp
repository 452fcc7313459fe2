#include "ui/Screen.h"

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {

void Screen::Show(bool back, bool immediate) { Transition(ShowTransition, true, back, immediate); }

void Screen::Hide(bool back, bool immediate) { Transition(HideTransition, false, back, immediate); }

void Screen::Shown() {
    if (!OnShownAction) return;
    // Emptied before the call, so the action runs once and may itself store a new one that is kept
    // for the next show.
    auto action = std::move(OnShownAction);
    OnShownAction = nullptr;
    action();
}

void Screen::Transition(const ScreenTransitionInfo& info, bool show, bool back, bool immediate) {
    ScreenController* controller = _controller;
    const bool animated = info.Animate && !immediate;
    if (controller && !controller->IsBusy()) controller->SetBusy(animated);
    auto setInput = [this](bool on) {
        if (AlphaGroup == nullptr) return;
        AlphaGroup->SetInteractable(on);
        AlphaGroup->SetBlocksRaycasts(on);
    };
    auto finishBusy = [controller] {
        if (controller) controller->SetBusy(false);
    };
    if (!animated || AlphaGroup == nullptr) {
        if (AlphaGroup) AlphaGroup->SetAlpha(show ? 1.0f : 0.0f);
        setInput(show);
        if (controller && animated) controller->SetBusy(false);
        if (show) Shown();
        return;
    }
    AlphaGroup->SetAlpha(1);
    setInput(show);
    switch (info.AnimationType) {
    case ScreenTransitionAnimationType::Fade: {
        AlphaGroup->SetAlpha(show ? 0.0f : 1.0f);
        AlphaGroup->DoFade(show ? 1.0f : 0.0f, info.AnimationDuration)
            .SetEase(info.AnimationCurve)
            .OnComplete([this, show, setInput, finishBusy] {
                AlphaGroup->SetAlpha(show ? 1.0f : 0.0f);
                setInput(show);
                finishBusy();
                if (show) Shown();
            });
        break;
    }
    case ScreenTransitionAnimationType::Swipe: {
        Engine::RectTransform* rt = Area ? Area : Engine::RectTransform::Of(GetObject());
        if (rt == nullptr) {
            finishBusy();
            if (show) Shown();
            break;
        }
        const float w = rt->Width();
        const float from = show ? (back ? -w : w) : 0.0f;
        const float to = show ? 0.0f : (back ? w : -w);
        rt->SetAnchoredPosition({from, rt->AnchoredPosition().Y});
        rt->DoAnchorPosX(to, info.AnimationDuration)
            .SetEase(info.AnimationCurve)
            .OnComplete([this, show, setInput, finishBusy] {
                if (!show) {
                    AlphaGroup->SetAlpha(0);
                    setInput(false);
                }
                finishBusy();
                if (show) Shown();
            });
        break;
    }
    }
}

} // namespace CorvaneLab

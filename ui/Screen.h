#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenTransitionInfo.h"

namespace Engine {
class AlphaGroup;
class RectTransform;
}

namespace CorvaneLab {

class ScreenController;

// A full screen shown by the screen controller with a fade or a swipe.
class Screen : public Engine::Component {
public:
    Engine::AlphaGroup* AlphaGroup = nullptr;
    Engine::RectTransform* Area = nullptr;
    int DrawLayer = 0;
    bool HasBannerOnIt = false;
    ScreenTransitionInfo ShowTransition;
    ScreenTransitionInfo HideTransition;
    // Runs once when the screen has been shown.
    std::function<void()> OnShownAction;

    virtual ScreenNames Id() const = 0;
    virtual void Initialize() {}
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);
    virtual void Shown();
    virtual void GoBack() {}

    // The controller that shows it, told by that controller; a transition keeps it busy.
    void SetController(ScreenController* controller) { _controller = controller; }

private:
    ScreenController* _controller = nullptr;
    void Transition(const ScreenTransitionInfo& info, bool show, bool back, bool immediate);
};

} // namespace CorvaneLab

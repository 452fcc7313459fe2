#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "common/Sfx.h"
#include "ui/PopupData.h"
#include "ui/PopupNames.h"

namespace Engine {
class Image;
class Object;
class RectTransform;
}

namespace CorvaneLab {

class PopupController;

// A dialog over the screen with a dimmed background; it grows from nothing when shown and shrinks
// away when hidden. Shown and hidden only through the popup controller.
class Popup : public Engine::Component {
public:
    float BackgroundAlpha = 0.35f;
    double AnimationDuration = 0.35;
    float MaxWidth = 800;
    Engine::Image* Background = nullptr;
    Engine::RectTransform* UIContainer = nullptr;
    Engine::RectTransform* PopupContent = nullptr;
    Engine::Ease AnimationCurve = Engine::Ease::OutBack;
    bool CanBeHiddenByBackButton = false;
    // The button the first Enter presses when no button has the keyboard's focus yet.
    Engine::Object* DefaultButton = nullptr;
    PopupClosed Callback;
    bool IsShowing = false;

    virtual PopupNames Id() const = 0;
    // Limits the content to MaxWidth.
    virtual void Initialize();
    virtual void OnShowing(const PopupData& /*inData*/) {}
    virtual void OnShown() {}
    virtual void OnHiding();
    virtual void OnClosed() {}
    virtual void OnBackgroundClicked() {}
    // The back key (Escape) on a popup that allows it: hides it, unless the popup leaves its own way.
    virtual void OnBackKey() { Hide(); }

    void Hide();
    void Hide(const PopupData& outData);

    // The controller that lists or shows it, told by that controller; Hide goes through it.
    void SetController(PopupController* controller) { _controller = controller; }

protected:
    // None until a controller lists or shows it.
    PopupController* ShownBy() const { return _controller; }
    // Through the controller's sound player (silent without one).
    void PlaySound(Sfx sfx) const;

private:
    PopupController* _controller = nullptr;
};

} // namespace CorvaneLab

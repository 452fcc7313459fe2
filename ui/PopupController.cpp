#include "ui/PopupController.h"

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "common/ISoundPlayer.h"
#include "ui/Popup.h"
#include "ui/PopupBackKeyRules.h"
#include "ui/PopupBackground.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {

namespace {
void SetActive(Engine::Image* image, bool active) {
    if (image) image->GetObject()->SetActive(active);
}
} // namespace

void PopupController::Adopt(Popup& popup) {
    popup.SetController(this);
    if (popup.Background)
        if (auto* background = popup.Background->GetObject()->GetComponent<PopupBackground>()) background->Controller = this;
}

void PopupController::SetPopups(std::vector<Popup*> popups) {
    _popups = std::move(popups);
    for (Popup* popup : _popups) {
        if (popup == nullptr) continue;
        Adopt(*popup);
        popup->GetObject()->SetActive(false);
        SetActive(popup->Background, false);
    }
}

void PopupController::Awake() {
    for (Popup* popup : _popups) {
        if (popup == nullptr) continue;
        popup->GetObject()->SetActive(false);
        SetActive(popup->Background, false);
    }
}

void PopupController::Start() {
    for (Popup* popup : _popups)
        if (popup) popup->Initialize();
}

Popup* PopupController::FindPopup(PopupNames id) const {
    for (Popup* popup : _popups)
        if (popup && popup->Id() == id) return popup;
    return nullptr;
}

void PopupController::Show(PopupNames id, const PopupData& inData, PopupClosed popupClosed, bool animate,
                           bool forceShow) {
    Popup* popup = FindPopup(id);
    if (popup == nullptr) {
        CommonLogger::LogWarn("Popup with id {0} is not defined!", PopupNamesName(id));
        return;
    }
    Show(popup, inData, std::move(popupClosed), animate, forceShow);
}

void PopupController::Show(Popup* popup, const PopupData& inData, PopupClosed popupClosed, bool animate,
                           bool forceShow) {
    std::lock_guard lock(_locker);
    if (popup == nullptr) return;
    if (popup->IsShowing) {
        if (forceShow) popup->OnShowing(inData);
        return;
    }
    // A popup shown without being listed hides through this controller too.
    Adopt(*popup);
    if (_sounds) _sounds->PlaySound(Sfx::PopupOpen);
    Engine::Tweens::CompleteById(PopupAnimationsId);
    popup->IsShowing = true;
    popup->Callback = std::move(popupClosed);
    popup->GetObject()->SetActive(true);
    SetActive(popup->Background, true);
    popup->GetObject()->SetAsLastSibling();
    _activePopups.Push(popup);
    if (animate) {
        _isBusy = true;
        if (popup->Background) popup->Background->SetAlpha(0);
        if (popup->UIContainer) popup->UIContainer->SetLocalScale(Engine::Vec3{0, 0, 1});
        Engine::Sequence s = Engine::Tweens::NewSequence();
        s.SetId(PopupAnimationsId);
        if (popup->Background) {
            Engine::Tween fade = popup->Background->DoFade(popup->BackgroundAlpha, popup->AnimationDuration);
            fade.SetEase(popup->AnimationCurve);
            s.Insert(0, fade);
        }
        if (popup->UIContainer) {
            Engine::Tween grow = popup->UIContainer->DoScale(Engine::Vec3{1, 1, 1}, popup->AnimationDuration);
            grow.SetEase(popup->AnimationCurve);
            s.Insert(0, grow);
        }
        s.OnComplete([this, popup] {
            _isBusy = false;
            popup->OnShown();
        });
    } else if (popup->UIContainer) {
        popup->UIContainer->SetLocalScale(Engine::Vec3{1, 1, 1});
    }
    popup->OnShowing(inData);
    Shown.Invoke(popup);
}

void PopupController::Hide(PopupNames popupId, bool animate, bool hideBackground, const PopupData& outData) {
    Popup* popup = FindPopup(popupId);
    if (popup == nullptr) return;
    Hide(popup, animate, hideBackground, outData);
}

void PopupController::Hide(Popup* popup, bool animate, bool hideBackground, const PopupData& outData) {
    std::lock_guard lock(_locker);
    if (popup == nullptr || !popup->IsShowing) return;
    popup->OnHiding();
    Engine::Tweens::CompleteById(PopupAnimationsId);
    // Sets the fully shown look, so the closing animation starts from there even if the opening
    // one was cut short.
    if (popup->Background) popup->Background->SetAlpha(popup->BackgroundAlpha);
    if (popup->UIContainer) popup->UIContainer->SetLocalScale(Engine::Vec3{1, 1, 1});

    // outData is captured by value because an animated close runs after the caller's reference may
    // be gone. The lock is taken again for that late run; on the instant path this thread already
    // holds it, which the recursive mutex allows.
    auto close = [this, popup, hideBackground, outData] {
        std::lock_guard inner(_locker);
        if (hideBackground) SetActive(popup->Background, false);
        popup->GetObject()->SetActive(false);
        popup->OnClosed();
        if (popup->Callback) {
            // A copy is called, so the running function stays alive even if the popup's Callback
            // is changed during the call.
            PopupClosed callback = popup->Callback;
            callback(false, outData);
        }
        popup->IsShowing = false;
    };
    if (animate) {
        _isBusy = true;
        Engine::Sequence s = Engine::Tweens::NewSequence();
        s.SetId(PopupAnimationsId);
        if (popup->Background) {
            Engine::Tween fade = popup->Background->DoFade(0, popup->AnimationDuration);
            fade.SetEase(popup->AnimationCurve);
            s.Insert(0, fade);
        }
        if (popup->UIContainer) {
            // The show played backwards: an overshooting show curve would shrink the body past zero
            // (a mirrored popup) if it were used as it stands.
            Engine::Tween shrink = popup->UIContainer->DoScale(Engine::Vec3{0, 0, 1}, popup->AnimationDuration);
            shrink.SetEase(Engine::Eases::Mirror(popup->AnimationCurve));
            s.Insert(0, shrink);
        }
        s.OnComplete([this, close] {
            close();
            _isBusy = false;
        });
    } else {
        close();
    }
    // The next popup down is current at once, not when the animation ends.
    _activePopups.Remove(popup);
}

void PopupController::HideCurrentPopup(bool animate) {
    if (Popup* current = CurrentPopup()) Hide(current, animate, true, {});
}

void PopupController::HideAll() {
    // Each Hide first completes the animation started by the one before, so with several popups
    // open only the oldest is left to shrink visibly.
    for (Popup* popup : _activePopups.MostRecentFirst()) popup->Hide();
}

void PopupController::OnBackgroundClicked() {
    if (_isBusy) return;
    if (Popup* current = CurrentPopup()) current->OnBackgroundClicked();
}

// False as soon as Hide has returned, while the popup may still be shrinking and its own IsShowing
// is still true.
bool PopupController::IsShowingPopup(PopupNames popupId) const {
    return _activePopups.Any([popupId](const Popup* popup) { return popup->Id() == popupId; });
}

void PopupController::OnBackKey() {
    // The screen fields keep their defaults: Resolve reads them only when no popup is open, and
    // only HideCurrentPopup is acted on here.
    BackKeySituation situation;
    situation.AnyPopupOpen = IsShowingPopups();
    situation.PopupControllerBusy = _isBusy;
    situation.HasCurrentPopup = CurrentPopup() != nullptr;
    situation.CurrentPopupCanBeHiddenByBackButton = CurrentPopup() && CurrentPopup()->CanBeHiddenByBackButton;
    if (PopupBackKeyRules::Resolve(situation) == BackKeyAction::HideCurrentPopup) _hidePending = true;
}

void PopupController::Update(float /*deltaTime*/) {
    if (!_hidePending) return;
    _hidePending = false;
    if (!_isBusy && CurrentPopup() && CurrentPopup()->CanBeHiddenByBackButton) CurrentPopup()->OnBackKey();
}

} // namespace CorvaneLab

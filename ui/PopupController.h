#pragma once
#include <mutex>
#include <vector>

#include "common/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "ui/PopupData.h"
#include "ui/PopupNames.h"
#include "ui/PopupStack.h"

namespace CorvaneLab {

class ISoundPlayer;
class Popup;

// Shows and hides the popups over the screen; several may be open, the most recent on top, and the
// back key closes the top one when it allows it.
class PopupController : public SingletonComponent<PopupController>, public Engine::IBackKeyHandler {
public:
    static constexpr int PopupAnimationsId = 101;

    void SetPopups(std::vector<Popup*> popups);
    const std::vector<Popup*>& Popups() const { return _popups; }
    // What plays the popups' sounds (opening, closing, their buttons); it must outlive the controller.
    // Default: none (silent).
    void SetSounds(ISoundPlayer* sounds) { _sounds = sounds; }
    ISoundPlayer* Sounds() const { return _sounds; }

    void Show(PopupNames id) { Show(id, PopupData{}, nullptr, true, false); }
    void Show(PopupNames id, bool animate) { Show(id, PopupData{}, nullptr, animate, false); }
    void Show(PopupNames id, const PopupData& inData) { Show(id, inData, nullptr, true, false); }
    void Show(PopupNames id, const PopupData& inData, bool animate) { Show(id, inData, nullptr, animate, false); }
    void Show(PopupNames id, const PopupData& inData, PopupClosed popupClosed) {
        Show(id, inData, std::move(popupClosed), true, false);
    }
    void Show(PopupNames id, const PopupData& inData, PopupClosed popupClosed, bool animate, bool forceShow);
    void Show(Popup* popup, const PopupData& inData, PopupClosed popupClosed, bool animate, bool forceShow);

    void Hide(PopupNames popupId, bool animate = true, bool hideBackground = true, const PopupData& outData = {});
    void Hide(Popup* popup, bool animate, bool hideBackground, const PopupData& outData);
    void HideCurrentPopup(bool animate = true);
    void HideAll();
    void OnBackgroundClicked();

    bool IsShowingPopup(PopupNames popupId) const;
    bool IsShowingPopups() const { return !_activePopups.Empty(); }
    Popup* CurrentPopup() const { return _activePopups.Current(); }
    bool IsBusy() const { return _isBusy; }
    Popup* FindPopup(PopupNames id) const;
    // Raised after a popup was set up to show (its OnShowing has run), for looks laid over popups.
    Engine::Event<Popup*> Shown;
    template <typename T>
    T* GetPopup() const {
        for (Popup* popup : _popups)
            if (auto* typed = dynamic_cast<T*>(popup)) return typed;
        return nullptr;
    }

    void Awake() override;
    void Start() override;
    void OnBackKey() override;
    void Update(float deltaTime) override;

private:
    // Tells the popup and its background that this controller shows them.
    void Adopt(Popup& popup);

    std::vector<Popup*> _popups;
    ISoundPlayer* _sounds = nullptr;
    PopupStack<Popup> _activePopups;
    // Every show and hide runs under it; callbacks run inside, and may show or hide again.
    std::recursive_mutex _locker;
    bool _isBusy = false;
    bool _hidePending = false;
};

} // namespace CorvaneLab

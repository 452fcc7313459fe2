#pragma once

namespace CorvaneLab {

// What a press of the back key does, given the state of the popup and screen controllers.
enum class BackKeyAction : int {
    None = 0,
    HideCurrentPopup = 1,
    ScreenGoBack = 2,
};

struct BackKeySituation {
    bool AnyPopupOpen = false;
    bool PopupControllerBusy = false;
    bool HasCurrentPopup = false;
    bool CurrentPopupCanBeHiddenByBackButton = false;
    bool ScreenControllerBusy = false;
    bool HasCurrentScreen = false;
};

// An open popup always owns the key: when it may not be closed by it, or an animation runs, the key
// does nothing and never falls through to the screen behind.
class PopupBackKeyRules {
public:
    static constexpr BackKeyAction Resolve(const BackKeySituation& s) {
        if (s.AnyPopupOpen) {
            if (!s.PopupControllerBusy && s.HasCurrentPopup && s.CurrentPopupCanBeHiddenByBackButton)
                return BackKeyAction::HideCurrentPopup;
            return BackKeyAction::None;
        }
        if (s.PopupControllerBusy || s.ScreenControllerBusy || !s.HasCurrentScreen) return BackKeyAction::None;
        return BackKeyAction::ScreenGoBack;
    }
};

} // namespace CorvaneLab

#include "ui/ScreenController.h"

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "ui/PopupBackKeyRules.h"
#include "ui/PopupController.h"
#include "ui/Screen.h"

namespace CorvaneLab {

void ScreenController::Initialize() {
    for (Screen* screen : Screens) {
        if (screen == nullptr) continue;
        screen->SetController(this);
        Engine::Object* object = screen->GetObject();
        if (screen->AlphaGroup == nullptr) {
            screen->AlphaGroup = object->GetComponent<Engine::AlphaGroup>();
            if (screen->AlphaGroup == nullptr) screen->AlphaGroup = object->AddComponent<Engine::AlphaGroup>();
        }
        object->SetActive(true);
        screen->Hide(false, true);
        screen->Initialize();
    }
}

Screen* ScreenController::FindScreen(ScreenNames screenId) const {
    for (Screen* screen : Screens)
        if (screen && screen->Id() == screenId) return screen;
    CommonLogger::LogWarn(std::string("[ScreenTransitionController] No Screen exists with the id ") +
                          std::string(ScreenNamesName(screenId)));
    return nullptr;
}

std::optional<ScreenNames> ScreenController::CurrentScreenId() const {
    if (_currentScreen == nullptr) return std::nullopt;
    return _currentScreen->Id();
}

void ScreenController::Show(ScreenNames screenId, std::function<void()> onShown) {
    Show(screenId, false, true, true, std::move(onShown));
}

void ScreenController::Show(ScreenNames screenId, bool back, bool animateHiding, bool animateShowing,
                            std::function<void()> onShown) {
    if (_isBusy) return;
    Screen* screen = FindScreen(screenId);
    if (screen == nullptr) {
        CommonLogger::LogError(std::string("[ScreenController] Could not find screen with the given screenId: ") +
                               std::string(ScreenNamesName(screenId)));
        return;
    }
    // Listed screens are told at Initialize; one shown before it is told here.
    screen->SetController(this);
    if (screen == _currentScreen) {
        UnblockScreen(screen);
        screen->Show(back, !animateShowing);
        BannerVisibilityChanged.Invoke(screen->HasBannerOnIt);
        return;
    }
    UnblockScreen(screen);
    std::optional<ScreenNames> previous;
    if (_currentScreen) {
        previous = _currentScreen->Id();
        _previousScreenId = previous;
        _currentScreen->Hide(back, !animateHiding);
    }
    screen->OnShownAction = std::move(onShown);
    _currentScreen = screen;
    screen->Show(back, !animateShowing);
    BannerVisibilityChanged.Invoke(screen->HasBannerOnIt);
    OnScreenChanged.Invoke(previous, screenId);
}

void ScreenController::GoBack() {
    // One step is remembered: after going from A to B, this shows A and makes B the previous
    // screen, so a second call returns to B.
    if (_previousScreenId) Show(*_previousScreenId, true, true, true);
    else Show(HomeScreenId, false, true, true);
}

void ScreenController::BlockCurrentScreen() {
    if (_currentScreen && _currentScreen->AlphaGroup) _currentScreen->AlphaGroup->SetBlocksRaycasts(false);
}

void ScreenController::UnblockScreen(Screen* screen) {
    if (screen && screen->AlphaGroup) screen->AlphaGroup->SetBlocksRaycasts(true);
}

void ScreenController::OnBackKey() {
    // Decided when the key arrives, so a popup closed by this same press never lets it through.
    const PopupController* popups = _popups;
    BackKeySituation situation;
    situation.AnyPopupOpen = popups && popups->IsShowingPopups();
    situation.PopupControllerBusy = popups && popups->IsBusy();
    situation.ScreenControllerBusy = _isBusy;
    situation.HasCurrentScreen = _currentScreen != nullptr;
    if (PopupBackKeyRules::Resolve(situation) == BackKeyAction::ScreenGoBack) _goBackPending = true;
}

void ScreenController::Update(float /*deltaTime*/) {
    if (!_goBackPending) return;
    // Lowered first, so a request raised during GoBack waits for the next Update; several presses
    // before one Update count as one.
    _goBackPending = false;
    if (_currentScreen) _currentScreen->GoBack();
}

} // namespace CorvaneLab

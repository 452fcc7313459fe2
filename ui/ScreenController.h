#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "common/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"
#include "ui/ScreenNames.h"

namespace CorvaneLab {

class PopupController;
class Screen;

// Switches between full screens.
class ScreenController : public SingletonComponent<ScreenController>, public Engine::IBackKeyHandler {
public:
    // GoBack falls back to this id while no previous screen is recorded.
    ScreenNames HomeScreenId = ScreenNames::Game;
    std::vector<Screen*> Screens;
    // Previous id (absent on the first show) and the new id.
    Engine::Event<std::optional<ScreenNames>, ScreenNames> OnScreenChanged;
    // Whether an advertising banner should be visible now (the native bridge listens).
    Engine::Event<bool> BannerVisibilityChanged;

    // The popups over the screens: while one is open the back key is theirs. It must outlive this
    // controller; default none.
    void SetPopupController(const PopupController* popups) { _popups = popups; }
    void Initialize();
    void Show(ScreenNames screenId, std::function<void()> onShown = nullptr);
    void Show(ScreenNames screenId, bool back, bool animateHiding, bool animateShowing,
              std::function<void()> onShown = nullptr);
    void GoBack();
    void BlockCurrentScreen();
    void UnblockScreen(Screen* screen);

    bool IsBusy() const { return _isBusy; }
    // Screen::Transition drives this flag; while it is true, new Show calls return at once.
    void SetBusy(bool busy) { _isBusy = busy; }
    Screen* CurrentScreen() const { return _currentScreen; }
    std::optional<ScreenNames> PreviousScreenId() const { return _previousScreenId; }
    std::optional<ScreenNames> CurrentScreenId() const;
    Screen* FindScreen(ScreenNames screenId) const;
    // The first screen castable to T, or null; null entries fail the cast and are skipped.
    template <typename T>
    T* GetScreen() const {
        for (Screen* screen : Screens)
            if (auto* typed = dynamic_cast<T*>(screen)) return typed;
        return nullptr;
    }

    void OnBackKey() override;
    void Update(float deltaTime) override;

private:
    const PopupController* _popups = nullptr;
    // Null until the first successful Show.
    Screen* _currentScreen = nullptr;
    std::optional<ScreenNames> _previousScreenId;
    bool _isBusy = false;
    bool _goBackPending = false;
};

} // namespace CorvaneLab

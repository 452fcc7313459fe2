/*
 * Turns button presses and idle time into triggers sent through the UIController. The button
 * handlers share Send, which also restarts the idle count in _lastActiveAt; GoBack does the same
 * by itself, but ignores the press unless its button is visible. Start launches WatchInactivity,
 * which wakes at intervals, compares that time with the limit and reports Inactive.
 */
#include "table/GameScreen.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/WaitSeconds.h"
#include "table/UIController.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {

void GameScreen::Send(StateTrigger trigger) {
    UIController* table = UIController::Instance();
    if (table) {
        table->Services().PlaySound(Sfx::CommonTap);
        table->Triggers().Trigger(trigger);
    }
    UpdateLastActiveAt();
}

void GameScreen::OnNewGame() { Send(StateTrigger::ShowNewGame); }
void GameScreen::OnShowScore() { Send(StateTrigger::ShowScore); }
void GameScreen::OnSettings() { Send(StateTrigger::ShowSettings); }
void GameScreen::OnCardsTooltip() { Send(StateTrigger::ToggleCardsTooltip); }
void GameScreen::OnLeaderboard() { Send(StateTrigger::ShowLeaderboard); }
void GameScreen::OnHint() { Send(StateTrigger::Hint); }

void GameScreen::GoBack() {
    UIController* table = UIController::Instance();
    if (table == nullptr || table->NewGameButton == nullptr || !table->NewGameButton->ActiveInHierarchy()) return;
    table->Services().PlaySound(Sfx::Back);
    table->Triggers().Trigger(StateTrigger::ShowNewGame);
    UpdateLastActiveAt();
}

void GameScreen::UpdateLastActiveAt() { _lastActiveAt = Engine::Time::Now(); }

void GameScreen::Start() {
    // Stamped before the routine starts, since the initial 0 could already count as a long idle
    // time.
    UpdateLastActiveAt();
    StartRoutine(WatchInactivity());
}

Engine::Routine GameScreen::WatchInactivity() {
    const UIController* table = UIController::Instance();
    const double limit = table ? table->Services().InactivityIntervalSeconds() : 10.0;
    while (true) {
        const UIController* current = UIController::Instance();
        const double interval = current ? current->Services().InactivityIntervalSeconds() : limit;
        // Each continue below comes back to this wait, and the fallback of 1 second keeps a zero
        // interval from looping without a pause. With interval and limit both 10 and the last tap
        // at 3, the check at 10 sees 7 and goes on; the one at 20 sees 17 and reports.
        co_await Engine::WaitSeconds(interval > 0 ? interval : 1.0);
        ScreenController* screens = ScreenController::Exists() ? ScreenController::Instance() : nullptr;
        if (screens == nullptr || screens->CurrentScreen() != this) continue;
        if (Engine::Time::Now() - _lastActiveAt <= limit) continue;
        PopupController* popups = PopupController::Exists() ? PopupController::Instance() : nullptr;
        // An open HowToPlay popup doesn't hold the report back; another one does, and the idle
        // time goes on counting under it.
        const bool popupInTheWay = popups && popups->IsShowingPopups() &&
                                   !(popups->CurrentPopup() && popups->CurrentPopup()->Id() == PopupNames::HowToPlay);
        if (popupInTheWay) continue;
        // Restarts the count, so that the next report needs a new idle period.
        UpdateLastActiveAt();
        if (UIController* sink = UIController::Instance()) sink->Triggers().Trigger(StateTrigger::Inactive);
    }
}

} // namespace CorvaneLab

#include "table/GameScreen.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/WaitSeconds.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {

void GameScreen::Send(StateTrigger trigger) {
    _table.Game.Sound().PlaySound(Sfx::CommonTap);
    _table.Game.Triggers().Trigger(trigger);
    UpdateLastActiveAt();
}

void GameScreen::OnNewGame() { Send(StateTrigger::ShowNewGame); }
void GameScreen::OnShowScore() { Send(StateTrigger::ShowScore); }
void GameScreen::OnSettings() { Send(StateTrigger::ShowSettings); }
void GameScreen::OnCardsTooltip() { Send(StateTrigger::ToggleCardsTooltip); }
void GameScreen::OnLeaderboard() { Send(StateTrigger::ShowLeaderboard); }
void GameScreen::OnHint() { Send(StateTrigger::Hint); }

void GameScreen::GoBack() {
    if (!_table.Widgets.NewGameButton().ActiveInHierarchy()) return;
    _table.Game.Sound().PlaySound(Sfx::Back);
    _table.Game.Triggers().Trigger(StateTrigger::ShowNewGame);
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
    TableGame& game = _table.Game;
    const double limit = game.Tutorial().InactivityIntervalSeconds();
    while (true) {
        const double interval = game.Tutorial().InactivityIntervalSeconds();
        co_await Engine::WaitSeconds(interval > 0 ? interval : 1.0);
        if (_screens.CurrentScreen() != this) continue;
        if (Engine::Time::Now() - _lastActiveAt <= limit) continue;
        const bool popupInTheWay = _popups.IsShowingPopups() &&
                                   !(_popups.CurrentPopup() && _popups.CurrentPopup()->Id() == PopupNames::HowToPlay);
        if (popupInTheWay) continue;
        UpdateLastActiveAt();
        game.Triggers().Trigger(StateTrigger::Inactive);
    }
}

} // namespace CorvaneLab

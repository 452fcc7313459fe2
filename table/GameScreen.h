#pragma once
#include "common/StateTrigger.h"
#include "engine/routine/Routine.h"
#include "ui/Screen.h"

namespace CorvaneLab {

class PopupController;
class ScreenController;
struct TableContext;

// The table's screen: turns the table's buttons into triggers and watches for an idle player.
class GameScreen : public Screen {
public:
    // The idle watch asks the screens which one shows and the popups whether one is in the way.
    GameScreen(const TableContext& table, const ScreenController& screens, const PopupController& popups)
        : _table(table), _screens(screens), _popups(popups) {}

    ScreenNames Id() const override { return ScreenNames::Game; }

    void OnNewGame();
    void OnShowScore();
    void OnSettings();
    void OnCardsTooltip();
    void OnLeaderboard();
    void OnHint();
    // Only while the new-game button is visible.
    void GoBack() override;
    void UpdateLastActiveAt();
    double LastActiveAt() const { return _lastActiveAt; }

    void Start() override;

private:
    void Send(StateTrigger trigger);
    Engine::Routine WatchInactivity();

    const TableContext& _table;
    const ScreenController& _screens;
    const PopupController& _popups;
    double _lastActiveAt = 0;
};

} // namespace CorvaneLab

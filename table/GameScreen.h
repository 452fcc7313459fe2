#pragma once
#include "common/StateTrigger.h"
#include "engine/routine/Routine.h"
#include "ui/Screen.h"

namespace CorvaneLab {

// The table's screen: turns the table's buttons into triggers and watches for an idle player.
class GameScreen : public Screen {
public:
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

    double _lastActiveAt = 0;
};

} // namespace CorvaneLab

#pragma once
#include <functional>
#include <optional>

#include "common/StateNames.h"
#include "common/StateTrigger.h"
#include "engine/routine/Routine.h"
#include "rules/NewGameOptions.h"
#include "table/ITriggerSink.h"

namespace CorvaneLab {

class AIController;
class GameComputer;
class GameContext;
class GameController;
class GameManager;
class IFlowTableControls;
class IFlowTableDisclosure;
class IFlowTableOpponentTurn;
class IFlowTablePlayerTurn;
class IFlowTableRound;
struct FlowServices;
class IFlowAdvertising;
class IFlowAnalytics;
class IFlowOnline;
class IFlowPopups;
class IFlowProfiles;
class IFlowSettings;
class IFlowSound;
class IFlowStartup;
class IFlowStatistics;
class IFlowTips;
class IFlowTutorial;

// One state of the game's state machine. A state changes state only through ChangeState, which the
// controller sets when it registers the state. The default routines wait one frame; the default
// OnTrigger is the handling every state shares (absence penalty, remaining-cards tooltip, popups,
// new-game requests).
class StateBase {
public:
    std::function<Engine::Routine(StateNames)> ChangeState;

    virtual ~StateBase() = default;

    virtual StateNames Id() const = 0;
    virtual Engine::Routine OnEntry();
    virtual Engine::Routine OnTrigger(StateTrigger trigger, TriggerParameter parameter);
    virtual Engine::Routine OnExit();
    virtual bool CanGivePenaltyForMultiplayerAfk() const { return true; }
    virtual bool CanShowCardsTooltip() const { return true; }
    virtual bool CanShowSettings() const { return true; }
    virtual bool CanShowNewGame() const { return true; }
    virtual bool CanShowScore() const { return true; }
    virtual bool CanShowLeaderboard() const { return true; }
    virtual bool CanShowEmoji() const { return true; }

    // Empties the table and resets the current record's round (scores and round number stay).
    void Cleanup();
    // Shows the rating prompt and waits until it (and any popup it brought) is gone.
    static Engine::Routine AskForRate(IFlowPopups& popups);
    Engine::Routine OnNewGame(NewGameOptions options);
    Engine::Routine LoadGame(bool multiplayer, bool loadFromSave);
    // Every routine on the controller stops at its next wait (the caller's too); every animation
    // jumps to its end and is killed.
    void StopAllAnimationsAndRoutines();

    // Set by the controller when it registers the state.
    void Attach(GameController& controller) { _controller = &controller; }

protected:
    GameController& Controller() const { return *_controller; }
    GameContext& Context() const;
    GameManager& Manager() const;
    const GameComputer& Computer() const;
    // The table's roles, one for each part of a round.
    IFlowTableRound& RoundTable() const;
    IFlowTableControls& TableControls() const;
    IFlowTablePlayerTurn& PlayerTurnTable() const;
    IFlowTableOpponentTurn& OpponentTurnTable() const;
    IFlowTableDisclosure& DisclosureTable() const;
    // The services' roles, each the part of one subsystem a state may use.
    IFlowStartup& Startup() const;
    IFlowSound& Sound() const;
    IFlowSettings& Settings() const;
    IFlowStatistics& Statistics() const;
    IFlowTutorial& Tutorial() const;
    IFlowTips& Tips() const;
    IFlowPopups& Popups() const;
    IFlowAdvertising& Advertising() const;
    IFlowAnalytics& Analytics() const;
    IFlowOnline& Online() const;
    IFlowProfiles& Profiles() const;
    // The computer player, or none when the game has none.
    AIController* Ai() const;
    // Saves the single-player game with the state to resume in (this state when none is given).
    void SaveGame(std::optional<StateNames> lastState = std::nullopt);

private:
    GameController* _controller = nullptr;
};

} // namespace CorvaneLab

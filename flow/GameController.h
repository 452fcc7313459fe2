#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/IGameFlowState.h"
#include "common/SingletonComponent.h"
#include "common/StateNames.h"
#include "common/StateTrigger.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "flow/StateBase.h"
#include "rules/DebugSettings.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSettings.h"
#include "rules/MeldCalculator.h"
#include "storage/GameRepository.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "table/AnimationData.h"
#include "table/ITriggerSink.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

class AIController;
class IFlowTable;
class StorageHealth;
struct FlowServices;

// The spine of the game: owns the session (context, rules engine, legal-move checks, repository) and
// runs the state machine of the eight game states. Input and timers send triggers; the current state
// handles them; states change state through ChangeState. Everything runs as routines on this
// component, so stopping its routines stops the whole flow of a game.
class GameController : public SingletonComponent<GameController>, public ITriggerSink, public IGameFlowState {
public:
    CorvaneLab::GameSettings GameSettings;
    // Development switches; read through Effective(), so they act only in development builds.
    CorvaneLab::DebugSettings DebugSettings;
    // The table's pacing the states wait on (pauses of the computer, disclosure delays).
    UIControllerData TableData;
    CorvaneLab::AnimationData AnimationData;

    // Saves report to `health`, which must outlive the controller.
    explicit GameController(StorageHealth& health);
    ~GameController() override;

    // Collaborators, handed in before the first state's entry; the references must outlive the controller.
    void SetTable(IFlowTable& table) { _table = &table; }
    void SetServices(const FlowServices& services);
    IFlowTable& Table() const;
    const FlowServices& Services() const;
    // The computer player, attached to this game at Start; it must outlive the controller's scene
    // objects or be unset. Default: none (the states then play without it).
    void SetComputerPlayer(AIController* ai) { _ai = ai; }
    AIController* ComputerPlayer() const { return _ai; }

    std::optional<StateNames> PreviousStateId() const { return _previousStateId; }
    StateBase* CurrentState() const { return _currentState; }
    bool Initialized() const { return _initialized; }
    CorvaneLab::GameContext& GameContext() { return _gameContext; }
    GameManager& Manager() { return _manager; }
    const GameComputer& Computer() const { return _computer; }
    GameComputer& Computer() { return _computer; }
    CorvaneLab::MeldCalculator& MeldCalculator() { return _meldCalculator; }
    GameRepository& Repository() { return _repository; }
    double SecondsSinceInitialize() const;
    // The computer's pause before an action of that kind.
    double AIActionDelay(ActionNames id) const { return TableData.GetAIDelayBeforeAction(id); }
    // A registered state, or none.
    StateBase* GetState(StateNames id) const;

    // Raised on every state change, after the old state has exited and before the new one's entry.
    Engine::Event<StateNames> OnStateChanged;
    // Raised when a launch resumes the saved game, with the state it resumes in.
    Engine::Event<StateNames> GameResumed;
    // Raised after every save of the single-player game, with the state saved to resume in.
    Engine::Event<StateNames> GameSaved;

    // Starts a routine that hands the trigger to the current state; returns at once.
    void Trigger(StateTrigger trigger, TriggerParameter parameter = {}) override;
    Engine::Routine ChangeState(StateNames newStateId);
    // Saves the single-player game as one commit (record and state together), then raises GameSaved.
    void SaveGame(std::optional<StateNames> lastState = std::nullopt);
    // Runs `body` as one commit of the game's store, reported to the controller's health.
    bool CommitStore(const std::function<void()>& body);

    // IGameFlowState: the state a save without a state names.
    std::optional<StateNames> CurrentStateId() const override;

    void OnCreate() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    // The computer player keeps pointers into this game: they are dropped as it goes.
    void OnDestroy() override;

private:
    Engine::Routine TriggerRoutine(StateBase* state, StateTrigger trigger, TriggerParameter parameter);
    Engine::Routine StartRoutineBody();
    void RegisterStates();
    void RegisterState(std::unique_ptr<StateBase> state);

    CorvaneLab::GameContext _gameContext;
    CorvaneLab::MeldCalculator _meldCalculator;
    StorageHealth& _health;
    PlayerPrefsGameStorage _storage;
    GameRepository _repository;
    GameManager _manager;
    GameComputer _computer;
    IFlowTable* _table = nullptr;
    std::unique_ptr<FlowServices> _services;
    AIController* _ai = nullptr;
    std::optional<StateNames> _previousStateId;
    StateBase* _currentState = nullptr;
    bool _initialized = false;
    std::map<StateNames, std::unique_ptr<StateBase>> _states;
    std::chrono::system_clock::time_point _initializedAt;
};

} // namespace CorvaneLab

#include "flow/GameController.h"

#include <stdexcept>
#include <string>

#include "ai/AIController.h"
#include "common/CommonLogger.h"
#include "engine/routine/WaitFrame.h"
#include "flow/CardDistributionState.h"
#include "flow/GameResultState.h"
#include "flow/HandDisclosureState.h"
#include "flow/IFlowTable.h"
#include "flow/FlowServices.h"
#include "flow/LaunchGameState.h"
#include "flow/LoadingScreenState.h"
#include "flow/RoundResultState.h"
#include "flow/WaitForOpponentState.h"
#include "flow/WaitForPlayerState.h"
#include "storage/StorageHealth.h"

namespace CorvaneLab {
namespace {

// An id without a name is written as its number, so log and exception texts still identify it.
std::string StateText(StateNames id) {
    const std::string_view name = StateNamesName(id);
    return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}

} // namespace

GameController::GameController(StorageHealth& health)
    : _health(health),
      _repository(_storage),
      _manager(_meldCalculator, &_repository, _gameContext, GameSettings),
      _computer(_gameContext, GameSettings, _meldCalculator),
      _initializedAt(std::chrono::system_clock::now()) {
    _storage.ReportTo(health);
    _manager.SetFlowState(*this);
}

GameController::~GameController() = default;

void GameController::OnDestroy() {
    if (_ai) _ai->DetachGame();
}

void GameController::SetServices(const FlowServices& services) { _services = std::make_unique<FlowServices>(services); }

IFlowTable& GameController::Table() const {
    if (_table == nullptr) throw std::logic_error("The game controller was given no table");
    return *_table;
}

const FlowServices& GameController::Services() const {
    if (!_services) throw std::logic_error("The game controller was given no services");
    return *_services;
}

double GameController::SecondsSinceInitialize() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now() - _initializedAt).count();
}

StateBase* GameController::GetState(StateNames id) const {
    auto it = _states.find(id);
    return it == _states.end() ? nullptr : it->second.get();
}

void GameController::OnCreate() {
    SingletonComponent<GameController>::OnCreate();
    RegisterStates();
    _initialized = true;
    _initializedAt = std::chrono::system_clock::now();
}

void GameController::RegisterStates() {
    RegisterState(std::make_unique<LoadingScreenState>());
    RegisterState(std::make_unique<CardDistributionState>());
    RegisterState(std::make_unique<GameResultState>());
    RegisterState(std::make_unique<LaunchGameState>());
    RegisterState(std::make_unique<RoundResultState>());
    RegisterState(std::make_unique<WaitForOpponentState>());
    RegisterState(std::make_unique<WaitForPlayerState>());
    RegisterState(std::make_unique<HandDisclosureState>());
}

// The id is read before the pointer is moved into the map. A duplicate id throws before anything
// is attached, leaving the first state in place.
void GameController::RegisterState(std::unique_ptr<StateBase> state) {
    const StateNames id = state->Id();
    if (_states.contains(id)) throw std::logic_error("A state with id " + StateText(id) + " is already registered");
    state->Attach(*this);
    state->ChangeState = [this](StateNames next) { return ChangeState(next); };
    _states.emplace(id, std::move(state));
}

void GameController::Start() {
    if (AIController* ai = _ai) {
        ai->AttachGame(_gameContext, _computer, _meldCalculator, &_manager);
        const CorvaneLab::DebugSettings debug = DebugSettings.Effective();
        ai->SetDiagnostics(debug.RandomActionAI, debug.DebugAI, debug.DebugAIDiscardCalculations);
        _manager.SetComputerLevels(*ai);
    }
    StartRoutine(StartRoutineBody());
}

Engine::Routine GameController::StartRoutineBody() { co_await ChangeState(StateNames::LoadingScreen); }

// The state is fixed when the trigger is sent. If a change happens while the routine is suspended,
// the old state still gets the rest of it, so handlers must check that they are still current
// after waiting.
void GameController::Trigger(StateTrigger trigger, TriggerParameter parameter) {
    if (_currentState == nullptr) return;
    StartRoutine(TriggerRoutine(_currentState, trigger, std::move(parameter)));
}

Engine::Routine GameController::TriggerRoutine(StateBase* state, StateTrigger trigger, TriggerParameter parameter) {
    co_await state->OnTrigger(trigger, std::move(parameter));
}

// An unregistered id is logged and leaves the current state untouched.
Engine::Routine GameController::ChangeState(StateNames newStateId) {
    StateBase* next = GetState(newStateId);
    if (next == nullptr) {
        CommonLogger::LogError("State with id {0} is not registered!", StateText(newStateId));
        co_return;
    }
    CommonLogger::Log("Entering new game state: {0}", StateText(newStateId));
    if (StateBase* previous = _currentState) {
        // Switched before the exit is awaited, so triggers sent during a slow exit already reach
        // the new state, possibly before its OnEntry has run. PreviousStateId changes only once
        // the exit has finished.
        _currentState = next;
        co_await previous->OnExit();
        _previousStateId = previous->Id();
    } else {
        _currentState = next;
    }
    OnStateChanged.Invoke(newStateId);
    co_await next->OnEntry();
}

void GameController::SaveGame(std::optional<StateNames> lastState) {
    if (_gameContext.MultiplayerGame || !_gameContext.LocalGameProgress) return;
    std::optional<StateNames> saved = lastState ? lastState : CurrentStateId();
    if (saved == StateNames::LaunchGame)
        saved = _gameContext.LocalGameProgress->DealerIndex == CorvaneLab::GameContext::OpponentIndex
                    ? StateNames::WaitForPlayer
                    : StateNames::WaitForOpponent;
    // Record and state in one commit, so a kill between the two writes cannot pair a new state with an
    // old record.
    CommitStore([&] { _manager.SaveGame(saved); });
    if (saved) GameSaved.Invoke(*saved);
}

bool GameController::CommitStore(const std::function<void()>& body) { return _health.Commit(_storage.Store(), body); }

std::optional<StateNames> GameController::CurrentStateId() const {
    if (_currentState == nullptr) return std::nullopt;
    return _currentState->Id();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) return;
    try {
        if (_services->Advertising.CanShowOnResumingGame()) _services->Advertising.ShowInterstitial();
    } catch (const std::exception& e) {
        CommonLogger::LogError(std::string("Showing the interstitial on resuming the game failed\n") + e.what());
    }
}

} // namespace CorvaneLab

#include "services/SessionController.h"

#include <cmath>

#include "common/CommonLogger.h"
#include "engine/core/App.h"
#include "storage/StoredCounter.h"

namespace CorvaneLab {

double SessionController::EngineClock() {
    const Engine::App* app = Engine::App::Current();
    if (app == nullptr) return 0.0;
    const Engine::Clock& clock = app->GetClock();
    // Virtual time keeps headless runs repeatable; in a window, real time is needed to measure the
    // time away.
    return clock.IsVirtual() ? clock.Time() : clock.RealTimeSinceStartup();
}

SessionController::SessionController() : _storage(_ownStorage), _repository(_storage), _clock(&EngineClock) {
    _currentSessionCheckpoint = _clock();
}

SessionController::SessionController(IGameStorage& storage, Clock clock)
    : _storage(storage), _repository(_storage), _clock(std::move(clock)) {
    _currentSessionCheckpoint = _clock();
}

void SessionController::OnCreate() {
    SingletonComponent::OnCreate();
    _sessionNumber = _repository.GetSessionNumber();
    StartSession();
}

void SessionController::StartSession() {
    _sessionNumber = StoredCounter::Next(_sessionNumber);
    _repository.SetSessionNumber(_sessionNumber);
    _currentSessionCheckpoint = _clock();
    _sessionCheckpointDuration = 0.0;
    CommonLogger::Log("Session {0} has started", _sessionNumber);
}

void SessionController::OnApplicationPause(bool paused) {
    const double now = _clock();
    if (paused) {
        // A second pause (minimised while unfocused) adds nothing: the stretch ended at the first.
        if (_minimizedAt) return;
        _sessionCheckpointDuration += now - _currentSessionCheckpoint;
        _minimizedAt = now;
        // Setting the session number does not commit it, so that is done here, before the app may
        // be ended in the background.
        _repository.Commit();
        return;
    }
    if (!_minimizedAt) return;
    const double away = now - *_minimizedAt;
    _minimizedAt.reset();
    // Strictly more: exactly 600 seconds away still continues the session.
    if (away > NewSessionThresholdSeconds) {
        CommonLogger::Log("New session threshold exceeded. Starting a new session...");
        StartSession();
    } else {
        // Skips the time away. Paused at 100 and resumed at 400, the session reads 150 seconds at
        // clock 450.
        _currentSessionCheckpoint = now;
    }
}

SessionInfo SessionController::GetCurrentSessionInfo() const {
    double duration = _sessionCheckpointDuration;
    // While paused, the running stretch has already been added to the total and must not count
    // twice.
    if (!_minimizedAt) duration += _clock() - _currentSessionCheckpoint;
    return SessionInfo{_sessionNumber, static_cast<std::int32_t>(std::floor(duration))};
}

} // namespace CorvaneLab

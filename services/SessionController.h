#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "common/SingletonComponent.h"
#include "services/SessionInfo.h"
#include "services/SessionRepository.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace CorvaneLab {

// Counts the player's sessions and the current one's foreground time. Each launch starts a session,
// and so does a return after more than NewSessionThresholdSeconds away. Time counts only while the
// window is shown and focused (the app's pause and resume).
class SessionController : public SingletonComponent<SessionController> {
public:
    // Seconds on a clock that keeps running while the app is in the background.
    using Clock = std::function<double()>;

    SessionController();
    // Over a given storage and clock (tests); both must outlive the controller.
    SessionController(IGameStorage& storage, Clock clock);

    std::int32_t NewSessionThresholdSeconds = 600;

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

    SessionInfo GetCurrentSessionInfo() const;

    // The engine's clock in headless runs and tests (virtual), the wall clock in a window.
    static double EngineClock();

private:
    void StartSession();

    PlayerPrefsGameStorage _ownStorage;
    IGameStorage& _storage;
    SessionRepository _repository;
    Clock _clock;
    std::int32_t _sessionNumber = 0;
    double _currentSessionCheckpoint = 0.0;
    double _sessionCheckpointDuration = 0.0;
    std::optional<double> _minimizedAt;
};

} // namespace CorvaneLab

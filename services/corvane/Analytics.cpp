#include "services/corvane/Analytics.h"

#include <exception>
#include <memory>
#include <utility>

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/routine/WaitSeconds.h"
#include "services/CorvaneManager.h"
#include "services/corvane/GDPRManager.h"
#include "services/corvane/Settings.h"
#include "services/corvane/UserDataRepository.h"

namespace Corvane {
namespace {

// Runs action at once on the caller's stack, so lambdas passed here may capture locals by
// reference. The second catch takes exceptions not derived from std::exception, which carry no
// text to log.
template <class F>
void Guard(const char* what, F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        CommonLogger::LogError("Analytics {0} failed: {1}", what, e.what());
    } catch (...) {
        CommonLogger::LogError("Analytics {0} failed", what);
    }
}

struct Progression {
    ProgressionStatus Status;
    std::string P1, P2, P3;
    int Score;
};

// Both pointers are taken by value, so the coroutine frame keeps the service and the event alive
// through the wait. Guard sits inside the routine because an exception thrown after the wait can
// no longer reach the sender.
Engine::Routine SendLater(std::shared_ptr<IGameAnalyticsSdk> game, std::shared_ptr<Progression> event) {
    co_await Engine::WaitSeconds(2.0);
    Guard("progression event", [&] { game->AddProgressionEvent(event->Status, event->P1, event->P2, event->P3, event->Score); });
}

} // namespace

Analytics::Analytics(AnalyticsServices services) : _services(std::move(services)) {}

void Analytics::OnCreate() {
    if (_instance && _instance != this) {
        CommonLogger::LogWarn("A second analytics component destroys itself");
        if (Engine::Scene* scene = GetScene()) scene->Destroy(this);
        return;
    }
    // Set before the count, so a storage failure still leaves a working instance, with an empty
    // record and _firstOpenEver false.
    _instance = this;
    GetObject()->SetName(ObjectName);
    Guard("session count", [this] {
        UserDataRepository repository(_storage);
        const UserDataRepository::Started started = repository.CountSession(UserDataRepository::TodayUtc());
        _userData = started.Record;
        _firstOpenEver = started.FirstOpenEver;
        CommonLogger::Log("App start {0} (installed {1})", _userData.sessionCount, _userData.installDate);
    });
}

void Analytics::OnDestroy() {
    // A surplus component ends up here too; without this check its end would clear the real
    // instance and shut the facade down.
    if (_instance != this) return;
    _instance = nullptr;
    // The facade's objects go with this scene.
    ::CorvaneManager::Shutdown();
}

bool Analytics::OnMessage(const std::string& method, const std::string& /*payload*/) {
    if (_instance != this || method != "ShowGDPRConsent") return false;
    if (_services.Texts) GDPRManager::OnConsentRequested(_storage, *_services.Texts);
    else CommonLogger::LogError("Consent was asked for, but the analytics have no texts to ask it with");
    return true;
}

void Analytics::InitializeGameAnalytics() {
    if (!_services.Game) return;
    Guard("initialization", [this] { _services.Game->Initialize(_services.AppVersion); });
}

void Analytics::SendPageOrEvent(const std::string& page, const std::string& category, const std::string& action,
                                std::int64_t amount) {
    if (!_services.Web) return;
    Guard("page or event", [&] {
        if (!_trackerStarted) {
            WebTrackerSettings settings;
            settings.AppVersion = _services.AppVersion;
            settings.AppIdentifier = _services.AppIdentifier;
            settings.ProductName = _services.ProductName;
            settings.TrackingCode = Settings::Current().androidTrackingCode;
            _services.Web->Start(settings);
            // Set only once Start has returned: if it throws, this event is dropped and the next
            // one tries the start again.
            _trackerStarted = true;
        }
        if (category.empty()) _services.Web->LogScreen(page);
        else _services.Web->LogEvent(page, category, action, amount);
    });
}

void Analytics::SendDesignEvent(const std::string& eventName, float eventValue) {
    if (!_services.Game) return;
    Guard("design event", [&] { _services.Game->AddDesignEvent(eventName, eventValue); });
}

void Analytics::SendProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02, const std::string& progression03, int score) {
    if (!_services.Game) return;
    auto event = std::make_shared<Progression>(Progression{status, progression01, progression02, progression03, score});
    StartRoutine(SendLater(_services.Game, std::move(event)));
}

} // namespace Corvane

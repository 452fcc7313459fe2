#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "services/corvane/IGameAnalyticsSdk.h"
#include "services/corvane/IWebAnalyticsTracker.h"
#include "services/corvane/UserData.h"
#include "storage/PlayerPrefsGameStorage.h"

namespace Engine {
class Localization;
}

namespace Corvane {

// The two analytics services the app reports to.
struct AnalyticsServices {
    std::shared_ptr<IGameAnalyticsSdk> Game;
    std::shared_ptr<IWebAnalyticsTracker> Web;
    // The running app, for the web tracker's set-up.
    std::string AppVersion;
    std::string AppIdentifier;
    std::string ProductName;
    // The game's texts, for the consent popup the plug-in may ask for (none: the request is refused).
    Engine::Localization* Texts = nullptr;
};

// Owns the connection to the analytics services and counts the app's sessions in the user-data
// record. Its object is named "CorvaneManager": the plug-in addresses messages to that name (the
// consent request among them). Nothing the game does depends on it: every failure is only logged.
class Analytics : public Engine::Component {
public:
    static constexpr const char* ObjectName = "CorvaneManager";

    explicit Analytics(AnalyticsServices services);
    static Analytics* Instance() { return _instance; }

    void OnCreate() override;
    void OnDestroy() override;
    bool OnMessage(const std::string& method, const std::string& payload) override;

    // Sets the game-analytics service up with the app's version as its build.
    void InitializeGameAnalytics();
    // An empty category sends a screen view named page; otherwise an event of the four values.
    void SendPageOrEvent(const std::string& page, const std::string& category, const std::string& action,
                         std::int64_t amount);
    void SendDesignEvent(const std::string& eventName, float eventValue);
    // Sent two seconds later.
    void SendProgressionEvent(ProgressionStatus status, const std::string& progression01,
                              const std::string& progression02, const std::string& progression03, int score);

    bool FirstOpenEver() const { return _firstOpenEver; }
    const UserData& GetUserData() const { return _userData; }

private:
    static inline Analytics* _instance = nullptr;
    AnalyticsServices _services;
    CorvaneLab::PlayerPrefsGameStorage _storage;
    bool _trackerStarted = false;
    bool _firstOpenEver = false;
    UserData _userData;
};

} // namespace Corvane

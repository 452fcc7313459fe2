#include "services/CorvaneManager.h"

#include <charconv>
#include <utility>
#include <vector>

#include "common/CommonLogger.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "services/corvane/AdManager.h"

using CorvaneLab::CommonLogger;

CorvaneManager::Data& CorvaneManager::State() {
    // A function-local static is built on first use, so it is ready even for a caller that runs
    // during static initialization.
    static Data data;
    return data;
}

// The bridge is a static facade, as the vendor's SDK it stands in for: the plug-in calls back into it
// from anywhere, so its objects register themselves as the SDK's do and are found here.
Corvane::AdManager* CorvaneManager::Ads() { return Corvane::AdManager::Instance(); }
Corvane::Analytics* CorvaneManager::Tracker() { return Corvane::Analytics::Instance(); }

// Replaces the whole set-up. A plug-in that already exists is not touched; the new factories count
// from the next effective Initialize.
void CorvaneManager::SetPlatform(Platform platform) { State().Setup = std::move(platform); }

void CorvaneManager::Initialize() {
    Data& state = State();
    if (state.Initialized) return;
    // Set before the work starts, so later calls return at once, also after an attempt that found
    // no scene. Only Shutdown clears it.
    state.Initialized = true;
    Engine::Scene* scene = Engine::Scene::Active();
    if (scene == nullptr) {
        CommonLogger::LogError("The native bridge needs a scene; it stays without objects");
        return;
    }
    Corvane::AnalyticsServices services;
    if (state.Setup.CreateAnalytics) services = state.Setup.CreateAnalytics();
    Corvane::Analytics* analytics = scene->CreateObject("Analytics")->AddComponent<Corvane::Analytics>(std::move(services));
    if (state.Setup.CreatePlugin) {
        // A failing factory leaves the plug-in empty and the set-up goes on; Call then skips its
        // requests.
        try {
            state.Plugin = state.Setup.CreatePlugin();
        } catch (const std::exception& e) {
            CommonLogger::LogError("The native plug-in could not be created: {0}", e.what());
        }
    }
    scene->CreateObject(Corvane::AdManager::ObjectName)->AddComponent<Corvane::AdManager>();
    if (state.Plugin && state.Setup.PluginCreated) state.Setup.PluginCreated();
    // The analytics set-up comes before the first event, "session_start".
    if (analytics) analytics->InitializeGameAnalytics();
    SendPageOrEvent("session_start");
}

// The platform set-up is kept, so the next Initialize can build a new plug-in from the same
// factories. A pending rewarded callback is dropped without being run.
void CorvaneManager::Shutdown() {
    Data& state = State();
    state.Plugin.reset();
    state.RewardedCallback = nullptr;
    state.Initialized = false;
    state.LastBadSafeArea.clear();
}

void CorvaneManager::Call(const std::string& method, const Engine::NativeArguments& arguments) {
    Engine::INativePlugin* plugin = State().Plugin.get();
    if (plugin == nullptr) return;
    // The answer is ignored here; GetSafeArea needs one and therefore asks the plug-in directly.
    plugin->Call(method, arguments);
}

void CorvaneManager::ShowInterstitial() { Call("ShowInterstitial"); }

void CorvaneManager::PlayRewarded(OnRewardedCompleted callback) {
    State().RewardedCallback = std::move(callback);
    if (Corvane::AdManager* ads = Ads()) ads->RewardedStarted();
    Call("ShowRewarded");
}

bool CorvaneManager::RewardedAvailable() {
    const Corvane::AdManager* ads = Ads();
    return ads && ads->RewardedAvailable();
}

bool CorvaneManager::RewardedPlaying() {
    const Corvane::AdManager* ads = Ads();
    return ads && ads->RewardedIsPlaying();
}

void CorvaneManager::OnRewardedFinished(bool status) {
    // A copy: the callback may start another advertisement, which replaces the stored one.
    OnRewardedCompleted callback = State().RewardedCallback;
    if (callback) callback(status);
}

void CorvaneManager::ShowBanner() { Call("ShowBanner"); }
void CorvaneManager::HideBanner() { Call("HideBanner"); }
void CorvaneManager::ShowNativeReview() { Call("ShowNativeReview"); }
void CorvaneManager::Vibrate(int milliseconds) { Call("Vibrate", {milliseconds}); }
void CorvaneManager::LogFirebaseEvent(const std::string& eventName) { Call("LogFirebaseEvent", {eventName}); }
void CorvaneManager::SetFirebaseUserProperty(const std::string& property, const std::string& value) {
    Call("SetFirebaseUserProperty", {property, value});
}
void CorvaneManager::FBDeepLinkCallback(const std::string& data) { Call("FBDeferredAppLink", {data}); }

// The order is top, bottom, left, right: "60/0/30/40" on 1920 by 1080 gives X 30, Y 0, width 1850
// and height 1020.
std::optional<Engine::DeviceInfo::Rect> CorvaneManager::ParseSafeArea(const std::string& insets, int screenWidth,
                                                                      int screenHeight) {
    std::vector<int> values;
    std::size_t start = 0;
    // The comparison includes the end, so an empty string or a trailing "/" still yields an empty
    // field, which is rejected below.
    while (start <= insets.size()) {
        // For the last field find returns npos, which the minimum turns into the end of the
        // string.
        const std::size_t end = std::min(insets.find('/', start), insets.size());
        int value = 0;
        const char* first = insets.data() + start;
        const char* last = insets.data() + end;
        const auto [ptr, error] = std::from_chars(first, last, value);
        // The whole field must be a number of 0 or more: "", "12px" and "-3" each reject the
        // entire string, as does a number too large for int.
        if (first == last || error != std::errc{} || ptr != last || value < 0) return std::nullopt;
        values.push_back(value);
        start = end + 1;
    }
    if (values.size() != 4) return std::nullopt;
    const int top = values[0], bottom = values[1], left = values[2], right = values[3];
    const int width = screenWidth - left - right;
    const int height = screenHeight - top - bottom;
    // Insets that use up the screen leave no usable area and count as malformed.
    if (width <= 0 || height <= 0) return std::nullopt;
    // The origin is at the bottom left, so Y is the bottom inset, not the top one.
    return Engine::DeviceInfo::Rect{static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(width),
                                    static_cast<float>(height)};
}

Engine::DeviceInfo::Rect CorvaneManager::GetSafeArea() {
    Data& state = State();
    std::string insets;
    if (state.Plugin) {
        // No answer leaves the string empty, which leads to the engine's safe area without a
        // warning.
        if (std::optional<std::string> answer = state.Plugin->Call("GetSafeArea", {})) insets = *answer;
    }
    if (insets.empty()) return Engine::DeviceInfo::SafeArea();
    if (std::optional<Engine::DeviceInfo::Rect> area =
            ParseSafeArea(insets, Engine::DeviceInfo::ScreenWidth(), Engine::DeviceInfo::ScreenHeight()))
        return *area;
    // Only the latest bad answer is remembered, so repeated calls log it once, while a different
    // bad answer is logged again.
    if (state.LastBadSafeArea != insets) {
        state.LastBadSafeArea = insets;
        CommonLogger::LogWarn("Safe area \"{0}\" is not four insets top/bottom/left/right that fit the screen; ignored",
                              insets);
    }
    return Engine::DeviceInfo::SafeArea();
}

// Measured on the engine's safe area, not on the plug-in's insets: a height of 1000 pixels gives
// 80.
float CorvaneManager::GetBannerHeight() { return 0.08f * Engine::DeviceInfo::SafeArea().Height; }

void CorvaneManager::SendPageOrEvent(const std::string& page, const std::string& category, const std::string& action,
                                     std::int64_t amount) {
    if (Corvane::Analytics* analytics = Tracker())
        analytics->SendPageOrEvent(page, category, action, amount);
}

void CorvaneManager::SendDesignEvent(const std::string& eventName, float eventValue) {
    if (Corvane::Analytics* analytics = Tracker()) analytics->SendDesignEvent(eventName, eventValue);
}

void CorvaneManager::SendProgressionEvent(Corvane::ProgressionStatus status, const std::string& progression01,
                                          const std::string& progression02, const std::string& progression03,
                                          int score) {
    if (Corvane::Analytics* analytics = Tracker())
        analytics->SendProgressionEvent(status, progression01, progression02, progression03, score);
}

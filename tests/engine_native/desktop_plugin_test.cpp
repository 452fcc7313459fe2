#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/native/DesktopNativePlugin.h"
#include "engine/native/NativeMessenger.h"
#include "engine/native/NativeMethodTable.h"
#include "engine/platform/LogCapture.h"

using namespace Engine;

namespace {

// A clock the test moves by hand; due actions run in order of their time.
class ManualScheduler : public INativeScheduler {
public:
    // Stores an absolute due time. Advance sets _now to an action's due time before running it, so
    // a delay asked for inside an action counts from that moment: an action due at 2.0 that asks
    // for 2.0 more is queued for 4.0, and an Advance from 0 to 5 runs both.
    void After(double seconds, std::function<void()> action) override {
        _pending.push_back({_now + seconds, _sequence++, std::move(action)});
    }
    void Advance(double seconds) {
        const double until = _now + seconds;
        for (;;) {
            // The search starts again after each action because the action may have queued more
            // work. Equal due times fall back to the sequence number, so they run in the order
            // they were added.
            auto next = std::min_element(_pending.begin(), _pending.end(), [](const Item& a, const Item& b) {
                return a.Due != b.Due ? a.Due < b.Due : a.Sequence < b.Sequence;
            });
            if (next == _pending.end() || next->Due > until) break;
            _now = next->Due;
            // The action is moved out and its item erased before the call. The action may call
            // After, and the push_back there can reallocate the vector and leave the iterator
            // dangling.
            std::function<void()> action = std::move(next->Action);
            _pending.erase(next);
            action();
        }
        // Time moves to the end of the span even if nothing was due, so that small steps add up.
        _now = until;
    }

private:
    struct Item {
        double Due;
        int Sequence;
        std::function<void()> Action;
    };
    double _now = 0.0;
    int _sequence = 0;
    std::vector<Item> _pending;
};

class FakeView : public IAdStandInView {
public:
    void ShowAd(const AdStandIn& ad, std::function<void()> onClosed) override {
        Shown.push_back(ad);
        // Kept so that a test can dismiss the ad itself by calling View.Close().
        Close = std::move(onClosed);
    }
    void MarkAdCompleted() override { Completed = true; }
    void HideAd() override { Visible = false; }
    void SetBannerVisible(bool visible) override { Banner = visible; }
    std::vector<AdStandIn> Shown;
    std::function<void()> Close;
    bool Completed = false;
    bool Visible = true;
    bool Banner = false;
};

struct Plugin : ::testing::Test {
    std::vector<std::string> Messages; // "object.method"
    ManualScheduler Clock;
    FakeView View;

    void SetUp() override {
        // The sink captures the fixture and drops the third argument, so tests see which messages
        // were sent but not what they carried. TearDown has to remove it before the fixture is
        // destroyed.
        NativeMessenger::SetSink([this](const std::string& object, const std::string& method, const std::string&) {
            Messages.push_back(object + "." + method);
        });
    }
    void TearDown() override { NativeMessenger::SetSink(nullptr); }

    // The plugin is given the fixture's own Clock and View, which outlive a plugin made inside a
    // test body. The consent flag is captured by value because the parameter is gone once Make
    // returns.
    DesktopNativePlugin Make(DesktopPluginSettings settings = {}, bool consent = true, std::string safeArea = {}) {
        DesktopNativePlugin::Options options;
        options.Settings = settings;
        options.SafeArea = std::move(safeArea);
        options.HasConsent = [consent] { return consent; };
        return DesktopNativePlugin(options, Clock, &View);
    }
    int Count(const std::string& message) const { return static_cast<int>(std::count(Messages.begin(), Messages.end(), message)); }
};

} // namespace

TEST(NativeMethodTable, WrongCallsAreIgnoredAndLoggedOncePerKind) {
    LogCapture log(false);
    NativeMethodTable table;
    int calls = 0;
    table.Add("Vibrate", {NativeKind::Int}, [&](const NativeArguments& a) -> std::optional<std::string> {
        // Adds up the arguments, so 0 proves the handler never ran and 40 later proves that it ran
        // once with the right value.
        calls += IntArg(a, 0);
        return std::nullopt;
    });
    table.Add("GetName", {}, [](const NativeArguments&) -> std::optional<std::string> { return "desk"; });
    struct Case {
        const char* Method;
        NativeArguments Arguments;
    };
    // Too few arguments, two wrong types, too many arguments, an unknown name, and an argument for
    // a method that takes none.
    const std::vector<Case> wrong = {{"Vibrate", {}}, {"Vibrate", {1.5f}}, {"Vibrate", {std::string("7")}},
                                     {"Vibrate", {1, 2}}, {"Buzz", {1}}, {"GetName", {true}}};
    // Three rounds of six wrong calls make 18 calls but must leave six warnings, since a repeat of
    // the same mistake stays silent.
    for (int round = 0; round < 3; ++round)
        for (const Case& c : wrong) EXPECT_FALSE(table.Invoke(c.Method, c.Arguments).has_value()) << c.Method;
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), wrong.size());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Vibrate' takes (int), not (float)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no method 'Buzz'"));
    table.Invoke("Vibrate", {40});
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(table.Invoke("GetName", {}), "desk");
}

TEST_F(Plugin, RewardedAdsLoadAfterTheDelayAndCompleteOnlyWhenWatchedToTheEnd) {
    DesktopPluginSettings settings;
    settings.RewardedLoadSeconds = 2.0;
    settings.RewardedPreloaded = 2;
    settings.RewardedSeconds = 10.0;
    DesktopNativePlugin plugin = Make(settings);
    plugin.Start();
    // The clock stops at 1.9, short of the load time of 2.0. The next step reaches it exactly, and
    // Advance runs actions due at its end point.
    Clock.Advance(1.9);
    EXPECT_EQ(Count("AdManager.OnRewardedLoaded"), 0);
    Clock.Advance(0.1);
    EXPECT_EQ(Count("AdManager.OnRewardedLoaded"), 2);

    // Watched: completed at the end of the countdown, closed when dismissed; a new one loads.
    plugin.Call("ShowRewarded", {});
    ASSERT_EQ(View.Shown.size(), 1u);
    EXPECT_TRUE(View.Shown[0].ClosableEarly);
    // The ad opened at 2.0 and its countdown ends at 12.0; this step stops at 11.9.
    Clock.Advance(9.9);
    EXPECT_EQ(Count("AdManager.OnRewardedCompleted"), 0);
    Clock.Advance(0.1);
    EXPECT_EQ(Count("AdManager.OnRewardedCompleted"), 1);
    EXPECT_TRUE(View.Completed);
    View.Close();
    EXPECT_EQ(Messages.back(), "AdManager.OnRewardedClosed");
    EXPECT_FALSE(plugin.IsShowingAd());
    Clock.Advance(2.0);
    // The two preloaded ads plus the replacement for the one just shown.
    EXPECT_EQ(Count("AdManager.OnRewardedLoaded"), 3);

    // Closed early: no completion, not even when the old countdown would have run out.
    plugin.Call("ShowRewarded", {});
    // Closes the ad 3 seconds into its 10. ManualScheduler cannot cancel, so a countdown action
    // already queued still runs during the 20 seconds that follow, and the plugin has to ignore
    // it.
    Clock.Advance(3.0);
    View.Close();
    Clock.Advance(20.0);
    EXPECT_EQ(Count("AdManager.OnRewardedCompleted"), 1);
    EXPECT_EQ(Count("AdManager.OnRewardedClosed"), 2);
}

TEST_F(Plugin, WithoutFillNothingLoadsAndAPlayFailsAtOnce) {
    DesktopPluginSettings settings;
    settings.RewardedFill = false;
    settings.InterstitialFill = false;
    settings.BannerFill = false;
    DesktopNativePlugin plugin = Make(settings);
    plugin.Start();
    Clock.Advance(60.0);
    EXPECT_EQ(Count("AdManager.OnRewardedLoaded"), 0);
    plugin.Call("ShowRewarded", {});
    EXPECT_EQ(Messages, std::vector<std::string>{"AdManager.OnRewardedClosed"});
    plugin.Call("ShowInterstitial", {});
    EXPECT_TRUE(View.Shown.empty());
    plugin.Call("ShowBanner", {});
    EXPECT_FALSE(View.Banner);
    EXPECT_FALSE(plugin.IsBannerVisible());
}

TEST_F(Plugin, InterstitialWaitsItsSecondsBeforeItCanBeClosed) {
    DesktopPluginSettings settings;
    settings.InterstitialCloseAfterSeconds = 4.0;
    DesktopNativePlugin plugin = Make(settings);
    plugin.Call("ShowInterstitial", {});
    plugin.Call("ShowInterstitial", {}); // one at a time
    ASSERT_EQ(View.Shown.size(), 1u);
    EXPECT_EQ(View.Shown[0].Type, AdStandIn::Kind::Interstitial);
    EXPECT_FALSE(View.Shown[0].ClosableEarly);
    // For an interstitial, Seconds carries the wait before it can be closed.
    EXPECT_DOUBLE_EQ(View.Shown[0].Seconds, 4.0);
    View.Close();
    EXPECT_FALSE(plugin.IsShowingAd());
    EXPECT_TRUE(Messages.empty()); // interstitials send nothing back
}

TEST_F(Plugin, DesktopAnswersOfTheOtherMethods) {
    LogCapture log(false);
    // Without consent, Start asks the game to show its consent screen.
    DesktopNativePlugin plugin = Make({}, false, "40/20/0/0");
    plugin.Start();
    EXPECT_EQ(Count("CorvaneManager.ShowGDPRConsent"), 1);
    EXPECT_EQ(plugin.Call("GetSafeArea", {}), "40/20/0/0");
    plugin.Call("ShowBanner", {});
    EXPECT_TRUE(View.Banner);
    plugin.Call("HideBanner", {});
    EXPECT_FALSE(View.Banner);
    plugin.Call("ShowNativeReview", {});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Native review requested"));
    EXPECT_FALSE(plugin.Call("Vibrate", {200}).has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // Drops the first plugin's consent message, which would otherwise be counted against the
    // second.
    Messages.clear();
    DesktopNativePlugin consented = Make({}, true);
    consented.Start();
    EXPECT_EQ(Count("CorvaneManager.ShowGDPRConsent"), 0);
}

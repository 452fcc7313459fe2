#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

struct Mover : Component {
    float X = 0.0f;
};

// Round-start deal shape: a 1.05 s flourish, then cards leaving the stock every I seconds alternating
// between the hands (the non-dealer first), then the upcard.
struct DealTimeline {
    // Clock time at which the sequence was built. The recorded times are absolute, so the checks
    // subtract it.
    double Start = 0.0;
    // Length of the flourish alone, and so the offset at which the first card leaves.
    double D = 0.0;
    std::vector<std::pair<std::string, double>> Starts; // step name, absolute start time
    std::vector<std::string> Callbacks;
    // Stays at -1 until the sequence completes, which no real clock time here can be mistaken for.
    double CompletedAt = -1.0;
    int CompleteCount = 0;
    float Placeholder = 0.0f;
    // One value per card, running from 0 to 1. The card tweens hold pointers to the elements, so
    // the vectors must not be resized once the sequence is built.
    std::vector<float> Player, Opponent;
};

// The callbacks capture app and t by reference, so both have to outlive the sequence and t must
// not be moved. The caller gets the sequence back to read its duration or give it an id.
Sequence BuildDeal(App& app, DealTimeline& t, int cards, double interval, bool playerIsDealer) {
    t.Start = app.GetClock().Time();
    t.Player.assign(cards, 0.0f);
    t.Opponent.assign(cards, 0.0f);
    Sequence s = Tweens::NewSequence();
    auto get = [&t] { return t.Placeholder; };
    auto set = [&t](float v) { t.Placeholder = v; };
    // Each round lasts 0.15 + 0.15 + 0.05 = 0.35 s, so three make 1.05 s, and each ends with
    // Placeholder back at 0.
    for (int k = 0; k < 3; ++k) {
        s.AppendCallback([&t] { t.Callbacks.push_back("below"); });
        s.Append(Tweens::To(get, set, -100.0f, 0.15));
        s.AppendCallback([&t] { t.Callbacks.push_back("above"); });
        s.Append(Tweens::To(get, set, 0.0f, 0.15));
        s.AppendInterval(0.05);
    }
    // Read before any card is inserted, because the inserts lengthen the sequence and Duration
    // would no longer give the flourish alone.
    t.D = s.Duration();
    s.AppendCallback([&t] { t.Callbacks.push_back("pool"); });
    for (int i = 0; i < cards; ++i) {
        // Each pair of cards takes two intervals. With an interval of 0.05, pair 1 has its base at
        // 1.05 + 0.10 = 1.15 and its second card leaves at 1.20.
        const double base = t.D + 2.0 * i * interval;
        auto record = [&app, &t](std::string name) {
            return [&app, &t, name] { t.Starts.push_back({name, app.GetClock().Time()}); };
        };
        float* p = &t.Player[i];
        float* o = &t.Opponent[i];
        // Insert places a card at an absolute time, which lets cards overlap: each flies for 0.3 s
        // while the next leaves after one interval. Whoever deals gets the later slot of the pair.
        s.Insert(base + (playerIsDealer ? interval : 0.0),
                 Tweens::To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 0.3).OnStart(record("P" + std::to_string(i))));
        s.Insert(base + (playerIsDealer ? 0.0 : interval),
                 Tweens::To([o] { return *o; }, [o](float v) { *o = v; }, 1.0f, 0.3).OnStart(record("O" + std::to_string(i))));
    }
    // Appended to the end of everything placed so far, so it runs when the last card has landed
    // and not after the flourish.
    s.AppendCallback([&t] { t.Callbacks.push_back("deadwood"); });
    s.OnComplete([&app, &t] {
        t.CompletedAt = app.GetClock().Time();
        ++t.CompleteCount;
    });
    return s;
}

} // namespace

TEST(TweenTimeline, RoundStartDealStepsStartAtExactTimesOnTheVirtualClock) {
    const double interval = 0.05;
    const int cards = 10;
    // The times in the deal are whole numbers of frames at both step sizes: 0.05 s is 3 frames of
    // 1/60 s or 5 of 0.01 s. That is why the checks can ask for 1e-9.
    for (double step : {1.0 / 60.0, 0.01}) {
        for (bool playerIsDealer : {false, true}) {
            App app(Clock::Mode::Virtual, step);
            // Moves the clock off zero first, so a start time measured from the clock's origin and
            // not from the build would show up.
            app.StepFrames(5);
            DealTimeline t;
            Sequence s = BuildDeal(app, t, cards, interval, playerIsDealer);
            EXPECT_NEAR(t.D, 1.05, 1e-12);
            // The last pair starts at 1.05 + 0.9, its second card one interval later, and that
            // card flies for 0.3 s: 2.3 s in all.
            const double total = t.D + 2.0 * (cards - 1) * interval + interval + 0.3;
            EXPECT_NEAR(s.Duration(), total, 1e-12);
            app.RunFor(total + 0.5);

            ASSERT_EQ(t.Starts.size(), static_cast<std::size_t>(2 * cards));
            for (int k = 0; k < 2 * cards; ++k) {
                // Cards leave the stock every I seconds, the non-dealer's first.
                const int i = k / 2;
                // Even steps belong to the hand that gets the first card. With the opponent
                // dealing, step 3 is the second card of pair 1, so "O1" is expected at 1.05 + 0.15
                // = 1.20 s.
                const bool playerFirst = !playerIsDealer;
                const std::string expected = ((k % 2 == 0) == playerFirst ? "P" : "O") + std::to_string(i);
                EXPECT_EQ(t.Starts[k].first, expected) << "step " << k;
                EXPECT_NEAR(t.Starts[k].second - t.Start, t.D + k * interval, 1e-9)
                    << t.Starts[k].first << " step=" << step;
            }
            EXPECT_NEAR(t.CompletedAt - t.Start, total, 1e-9);
            EXPECT_EQ(t.CompleteCount, 1);
            EXPECT_EQ(t.Callbacks, (std::vector<std::string>{"below", "above", "below", "above", "below", "above",
                                                             "pool", "deadwood"}));
            EXPECT_FLOAT_EQ(t.Placeholder, 0.0f);
            for (float v : t.Player) EXPECT_FLOAT_EQ(v, 1.0f);
        }
    }
}

// Runs two equal deals side by side under different ids, so that completing one and killing the
// other also shows that an id affects its own sequence only.
TEST(TweenTimeline, CompleteByIdRunsPendingStepsAndCallbacksOnceAndKillByIdRunsNone) {
    App app;
    DealTimeline completed, killed;
    BuildDeal(app, completed, 4, 0.05, false).SetId(7);
    BuildDeal(app, killed, 4, 0.05, false).SetId(8);
    app.RunFor(0.2); // inside the flourish
    EXPECT_TRUE(Tweens::IsTweening(7));

    // Completing at 0.2 s has to play everything still ahead: all 8 card starts, the remaining
    // callbacks and the end values, within this one call.
    EXPECT_EQ(Tweens::CompleteById(7), 1);
    EXPECT_EQ(completed.CompleteCount, 1);
    EXPECT_EQ(completed.Starts.size(), 8u);
    EXPECT_EQ(completed.Callbacks.back(), "deadwood");
    for (float v : completed.Player) EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FLOAT_EQ(completed.Placeholder, 0.0f);
    EXPECT_FALSE(Tweens::IsTweening(7));

    // Some flourish callbacks have already run by now, so the count is kept and must simply not
    // grow.
    const std::size_t callbacksBefore = killed.Callbacks.size();
    EXPECT_EQ(Tweens::KillById(8), 1);
    // Longer than the whole 1.7 s deal, so a killed sequence that was still running would have
    // shown itself.
    app.RunFor(3.0);
    EXPECT_EQ(killed.CompleteCount, 0);
    EXPECT_EQ(killed.Callbacks.size(), callbacksBefore);
    EXPECT_TRUE(killed.Starts.empty());
    EXPECT_EQ(completed.CompleteCount, 1) << "completion runs once";
    // A finished sequence no longer answers to its id.
    EXPECT_EQ(Tweens::CompleteById(7), 0);
}

TEST(TweenTimeline, KillAllWithAndWithoutCompletion) {
    App app;
    float a = 0.0f, b = 0.0f;
    int done = 0;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 10.0f, 1.0).OnComplete([&] { ++done; });
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 10.0f, 1.0).OnComplete([&] { ++done; });
    app.StepFrames(3);
    // With true, each tween jumps to its end value and runs OnComplete before it goes, so done
    // reaches 2.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_EQ(done, 2);
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 0.0f, 1.0).OnComplete([&] { ++done; });
    // Without the argument the tween is dropped where it stands: a keeps its 10 and done stays at
    // 2 through the next 100 frames.
    EXPECT_EQ(Tweens::KillAll(), 1);
    app.StepFrames(100);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(a, 10.0f);
}

TEST(TweenSequence, AppendJoinInsertAndChainedStartValues) {
    App app;
    float x = 0.0f, y = 0.0f;
    std::vector<std::pair<std::string, double>> log;
    // Takes the name by value because the returned callback runs long after stamp has returned;
    // the log and app are shared by reference.
    auto stamp = [&](std::string name) { return [&, name] { log.push_back({name, app.GetClock().Time()}); }; };
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5).SetEase(Ease::Linear));
    // Join starts y together with the first move, and since it is shorter it does not push back
    // the next append.
    s.Join(Tweens::To([&] { return y; }, [&](float v) { y = v; }, 4.0f, 0.25).SetEase(Ease::Linear));
    // Starts from 10 (the previous step's end), not from the value when the sequence was built.
    s.Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 20.0f, 0.5).SetEase(Ease::Linear)
                 .OnStart(stamp("second move")));
    // Placed by time, so it is logged before "second move" although it was added later, and it
    // leaves the duration unchanged.
    s.InsertCallback(0.25, stamp("at 0.25"));
    s.AppendInterval(0.2);
    s.AppendCallback(stamp("end"));
    // Two moves of 0.5 s plus the 0.2 s interval; the join and the inserted callback add nothing.
    EXPECT_NEAR(s.Duration(), 1.2, 1e-12);

    app.RunFor(0.25);
    EXPECT_FLOAT_EQ(y, 4.0f);
    EXPECT_NEAR(x, 5.0f, 1e-4);
    // At 0.75 s the second move is half done, from 10 to 20. Had it taken its start from build
    // time, x would be 10 here and not 15.
    app.RunFor(0.5);
    EXPECT_NEAR(x, 15.0f, 1e-4);
    app.RunFor(1.0);
    EXPECT_FLOAT_EQ(x, 20.0f);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].first, "at 0.25");
    EXPECT_NEAR(log[0].second, 0.25, 1e-9);
    EXPECT_EQ(log[1].first, "second move");
    EXPECT_NEAR(log[1].second, 0.5, 1e-9);
    EXPECT_NEAR(log[2].second, 1.2, 1e-9);
}

TEST(TweenBasics, DelayLoopsAndTheFrameATweenIsMadeIn) {
    App app;
    Mover* mover = app.GetScene().CreateObject("m")->AddComponent<Mover>();
    // Made during Update: it still counts from this frame's time.
    struct Maker : Component {
        Mover* Target = nullptr;
        double CompletedAt = -1.0;
        bool Made = false;
        void Update(float) override {
            if (Made) return;
            Made = true;
            // The frame's own time is the reference: 0.25 s of delay and 0.5 s of motion must
            // complete exactly 0.75 s after it.
            const double start = App::Current()->GetClock().Time();
            Tweens::To([this] { return Target->X; }, [this](float v) { Target->X = v; }, 1.0f, 0.5)
                .SetDelay(0.25)
                .OnComplete([this, start] { CompletedAt = App::Current()->GetClock().Time() - start; });
        }
    };
    Maker* maker = app.GetScene().CreateObject("maker")->AddComponent<Maker>();
    maker->Target = mover;
    app.StepFrames(1);
    app.RunFor(0.2);
    EXPECT_FLOAT_EQ(mover->X, 0.0f) << "still in its delay";
    app.RunFor(1.0);
    EXPECT_NEAR(maker->CompletedAt, 0.75, 1e-9);

    float v = 0.0f;
    int completes = 0;
    Tweens::To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 0.5)
        .SetEase(Ease::Linear)
        .SetLoops(2, Detail::TweenCore::LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    app.RunFor(0.25);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    app.RunFor(0.5);
    EXPECT_NEAR(v, 0.5f, 1e-4) << "on its way back";
    app.RunFor(0.5);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(completes, 1);
}

TEST(TweenBasics, DestroyingTheBoundObjectKillsItsTweensAlsoInsideSequences) {
    App app;
    Object* card = app.GetScene().CreateObject("card");
    Mover* mover = card->AddComponent<Mover>();
    Object* other = app.GetScene().CreateObject("other");
    Mover* survivor = other->AddComponent<Mover>();
    // The lambdas hold a raw Mover pointer, so the tween must not outlive the card. SetTarget
    // creates that tie, and the step inside the sequence needs its own.
    Tween alone = Tweens::To([mover] { return mover->X; }, [mover](float v) { mover->X = v; }, 5.0f, 1.0).SetTarget(card);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([mover] { return mover->X; }, [mover](float v) { mover->X = v; }, 5.0f, 1.0).SetTarget(card));
    s.Join(Tweens::To([survivor] { return survivor->X; }, [survivor](float v) { survivor->X = v; }, 5.0f, 1.0));
    app.StepFrames(10);
    card->Destroy();
    // The tweens are killed in the same frame that destroys the card. The sequence loses one step
    // and stays active for the survivor's.
    app.StepFrames(1);
    EXPECT_TRUE(alone.IsKilled());
    EXPECT_TRUE(s.IsActive()) << "the other step goes on";
    app.RunFor(2.0); // under ASan: no write into the freed component
    EXPECT_FLOAT_EQ(survivor->X, 5.0f);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FALSE(app.Tweens().IsTarget(card));
}

TEST(TweenBasics, TextAndNumberTweens) {
    App app;
    std::string text = "old text";
    // The new text has 6 code points, so halfway through 3 of them replace the first 3 of "old
    // text", leaving " text". Counting bytes would go wrong, since each suit symbol takes several
    // in UTF-8.
    Tweens::Text([&] { return text; }, [&](std::string s) { text = std::move(s); }, "Gin ♠♥", 0.6);
    std::vector<std::string> numbers;
    Tweens::Number([&](std::string s) { numbers.push_back(std::move(s)); }, 0, 30, 0.5,
                   [](int v) { return std::to_string(v) + " pts"; })
        .SetEase(Ease::Linear);
    app.RunFor(0.3);
    EXPECT_EQ(text, "Gin text") << "half the new text over the old"; // 3 of 6 code points
    app.RunFor(0.5);
    EXPECT_EQ(text, "Gin ♠♥");
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), "30 pts");
    // Neighbouring frames can round to the same number, and the setter must then not be called
    // again with the same text.
    for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_NE(numbers[i], numbers[i - 1]);
}

TEST(TweenEases, EveryEaseStartsAtZeroEndsAtOneAndTheDefaultIsProjectWide) {
    // Walks the enum by value, which needs every ease to lie between Linear and InOutExpo without
    // gaps.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutExpo); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(Eases::Evaluate(ease, 0.0f), 0.0f) << Eases::Name(ease);
        EXPECT_FLOAT_EQ(Eases::Evaluate(ease, 1.0f), 1.0f) << Eases::Name(ease);
        // Starts from a value outside the tested range, so the comparison passes only if TryParse
        // wrote the result.
        Ease parsed = Ease::Default;
        EXPECT_TRUE(Eases::TryParse(Eases::Name(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
    // Shape spot checks.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::Linear, 0.25f), 0.25f);
    // 1 - (1 - 0.5)^2 = 0.75. The Back eases below are checked for leaving the 0 to 1 range, which
    // a plain ease would not do.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_NEAR(Eases::Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);

    App app;
    // Set before the tween is made and never named on it, so a quarter of the time giving a
    // quarter of the value shows that the default was used.
    TweenManager::SetDefaultEase(Ease::Linear);
    float v = 0.0f;
    Tweens::To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 1.0);
    app.RunFor(0.25);
    EXPECT_NEAR(v, 0.25f, 1e-4);
    // The default is static and outlives this App; left at Linear, it would carry over into later
    // tests in the same process.
    TweenManager::SetDefaultEase(Ease::OutQuad);
}

TEST(TweenBasics, ATweenMadeWithoutAnAppNeverCrashes) {
    float v = 0.0f;
    Tween t = Tweens::To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 1.0);
    EXPECT_TRUE(t.IsActive());
    // With no App to step it, Complete is what takes the tween to its end value.
    t.Complete();
    EXPECT_FLOAT_EQ(v, 1.0f);
    // A handle that refers to no tween: the chained setters and Kill pass through it, and it
    // counts as complete.
    Tween empty;
    empty.SetId(3).SetEase(Ease::InQuad).Kill();
    EXPECT_TRUE(empty.IsComplete());
}

TEST(TweenSequence, PlacementRulesGiveTheseStartTimes) {
    // Each case builds a sequence from steps and lists when each tween step starts.
    struct Step {
        char Op; // a=Append j=Join i=Insert p=Prepend I=AppendInterval P=PrependInterval
        double Value; // duration of the tween (or interval), or insert time for 'i'
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<double> Starts; // tween steps in the order they were placed
        double Duration;
    };
    // In "prepend shifts everything" the 0.3 s step goes in at 0 and moves the earlier one to 0.3,
    // hence starts of 0.3 and 0.0 in placement order. In the interval case the second append
    // starts at 0.2 + 0.25 = 0.45.
    const std::vector<Case> cases = {
        {"appends follow each other", {{'a', 0.2}, {'a', 0.3}}, {0.0, 0.2}, 0.5},
        {"join starts with the last placed", {{'a', 0.2}, {'a', 0.3}, {'j', 0.1}}, {0.0, 0.2, 0.2}, 0.5},
        {"interval pushes the next append", {{'a', 0.2}, {'I', 0.25}, {'a', 0.1}}, {0.0, 0.45}, 0.55},
        {"insert at a time, join after it", {{'a', 0.5}, {'i', 0.1}, {'j', 0.2}}, {0.0, 0.1, 0.1}, 0.5},
        {"prepend shifts everything", {{'a', 0.2}, {'p', 0.3}}, {0.3, 0.0}, 0.5},
        {"prepend interval shifts everything", {{'a', 0.2}, {'P', 0.1}, {'a', 0.1}}, {0.1, 0.3}, 0.4},
    };
    for (const auto& c : cases) {
        App app;
        std::vector<double> starts;
        Sequence s = Tweens::NewSequence();
        const double t0 = app.GetClock().Time();
        for (const auto& step : c.Steps) {
            // Taken before makeTween adds its slot, so it names the slot of this step. The
            // callback keeps the index and not a pointer, because later steps can make the vector
            // reallocate.
            const std::size_t index = starts.size();
            auto makeTween = [&](double duration) {
                // Marks a step that never started; any expected time would then fail the
                // comparison.
                starts.push_back(-1.0);
                return Tweens::Interval(duration).OnStart([&app, &starts, index, t0] {
                    starts[index] = app.GetClock().Time() - t0;
                });
            };
            switch (step.Op) {
            case 'a': s.Append(makeTween(step.Value)); break;
            case 'j': s.Join(makeTween(step.Value)); break;
            // For an insert, Value is the time and not the length, so the tween gets a fixed 0.1
            // s.
            case 'i': s.Insert(step.Value, makeTween(0.1)); break;
            case 'p': s.Prepend(makeTween(step.Value)); break;
            case 'I': s.AppendInterval(step.Value); break;
            case 'P': s.PrependInterval(step.Value); break;
            }
        }
        EXPECT_NEAR(s.Duration(), c.Duration, 1e-12) << c.Name;
        app.RunFor(c.Duration + 0.1);
        ASSERT_EQ(starts.size(), c.Starts.size()) << c.Name;
        // A sequence first plays in the frame after it is built, so what sits at 0 is seen one step in.
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const double seen = c.Starts[k] == 0.0 ? app.GetClock().FixedStep() : c.Starts[k];
            EXPECT_NEAR(starts[k], seen, 1e-9) << c.Name << " step " << k;
        }
    }
}

TEST(TweenBasics, PauseHoldsTimeAndKillRunsOnKillNotOnComplete) {
    App app;
    float v = 0.0f;
    int killed = 0, completed = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 1.0)
                  .SetEase(Ease::Linear)
                  .OnKill([&] { ++killed; })
                  .OnComplete([&] { ++completed; });
    app.RunFor(0.25);
    t.Pause();
    EXPECT_FALSE(app.Tweens().HasActive()) << "a paused tween lets the loop idle";
    // A full second passes while paused, and after Play the tween goes on from 0.25, reaching 0.5
    // a quarter of a second later.
    app.RunFor(1.0);
    EXPECT_NEAR(v, 0.25f, 1e-4);
    t.Play();
    app.RunFor(0.25);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    t.Kill();
    // The second Kill must not run OnKill again.
    t.Kill();
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completed, 0);
    float w = 0.0f;
    // Takes its start as an argument in place of a getter; halfway from 10 to 20 is 15.
    Tweens::FromTo([&](float n) { w = n; }, 10.0f, 20.0f, 0.5).SetEase(Ease::Linear);
    app.RunFor(0.25);
    EXPECT_NEAR(w, 15.0f, 1e-3);
}

TEST(TweenBasics, TheMotionScaleShortensEveryMotionButNotThePauses) {
    App app;
    TweenManager& tweens = Tweens::Manager();
    float x = 0.0f;
    std::string text;
    // Builds a fresh set on each call, so each check measures tweens made under the scale in force
    // at that moment.
    const auto made = [&] {
        return std::vector<std::pair<const char*, Tween>>{
            {"to", Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.9)},
            {"from-to", Tweens::FromTo([&](Vec2) {}, Vec2{0, 0}, Vec2{1, 1}, 0.9)},
            {"colour", Tweens::To([] { return Color::White(); }, [](Color) {}, Color::Black(), 0.9)},
            {"text", Tweens::Text([&] { return text; }, [&](std::string s) { text = std::move(s); }, "abc", 0.9)},
            {"number", Tweens::Number([](std::string) {}, 0, 10, 0.9)},
            {"interval", Tweens::Interval(0.9)},
        };
    };
    tweens.SetMotionScale(1.0 / 3.0);
    // A third of 0.9 s is 0.3 s for every motion, while the interval keeps its full 0.9 s.
    for (const auto& [name, tween] : made())
        EXPECT_NEAR(tween.Duration(), std::string(name) == "interval" ? 0.9 : 0.3, 1e-9) << name;
    // The value ends where it was asked to, only sooner.
    float y = 0.0f;
    // Scaled to 0.2 s, so it is over by 0.25 s with the full value of 5 reached.
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 5.0f, 0.6);
    app.RunFor(0.25);
    EXPECT_FLOAT_EQ(y, 5.0f);
    tweens.SetMotionScale(1.0);
    for (const auto& [name, tween] : made()) EXPECT_NEAR(tween.Duration(), 0.9, 1e-9) << name;
    tweens.SetMotionScale(0.0); // not a scale: back to full length
    EXPECT_DOUBLE_EQ(tweens.MotionScale(), 1.0);
}

// The loop sleeps through what only waits (a delay, a sequence's interval, a paused tween) and wakes
// when the next step moves something.
TEST(TweenQuiet, QuietTimeCoversDelaysIntervalsAndPausesButNotMotion) {
    App app;
    float v = 0.0f;
    auto get = [&v] { return v; };
    auto set = [&v](float n) { v = n; };
    EXPECT_TRUE(std::isinf(app.Tweens().QuietFor())) << "nothing runs";

    Tween delayed = Tweens::To(get, set, 1.0f, 1.0).SetDelay(3.0);
    EXPECT_NEAR(app.Tweens().QuietFor(), 3.0, 1e-6);
    app.RunFor(1.0);
    EXPECT_NEAR(app.Tweens().QuietFor(), 2.0, 1e-6);
    app.RunFor(2.5);
    EXPECT_EQ(app.Tweens().QuietFor(), 0.0) << "moving";
    delayed.Pause();
    EXPECT_TRUE(std::isinf(app.Tweens().QuietFor())) << "paused";
    delayed.Kill();

    // A bubble: fade in, stay, fade out.
    Sequence bubble = Tweens::NewSequence().Append(Tweens::To(get, set, 1.0f, 0.2)).AppendInterval(2.0).Append(Tweens::To(get, set, 0.0f, 0.2));
    app.RunFor(0.1);
    EXPECT_EQ(app.Tweens().QuietFor(), 0.0);
    app.RunFor(0.3);
    EXPECT_NEAR(app.Tweens().QuietFor(), 1.8, 1e-6) << "in the interval: until the fade out";
    app.RunFor(1.9);
    EXPECT_EQ(app.Tweens().QuietFor(), 0.0);
    app.RunFor(0.2);
    EXPECT_FALSE(bubble.IsActive());

    // A tween that reports every update is never quiet.
    Tweens::To(get, set, 1.0f, 1.0).SetDelay(0.0).OnUpdate([] {});
    Tweens::Interval(5.0);
    app.StepFrames(2);
    EXPECT_EQ(app.Tweens().QuietFor(), 0.0);
}

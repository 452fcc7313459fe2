#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/CoreLog.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/routine/WaitFrame.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// Null outside a running SceneTest, in which case Log drops the line instead of writing to a
// vector that is gone.
std::vector<std::string>* g_log = nullptr;
void Log(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Records each callback under its tag. It does not override Clone, and the Instantiate test relies
// on that to show a component being left out of a copy.
struct Probe : Component {
    std::string Tag;
    explicit Probe(std::string tag) : Tag(std::move(tag)) {}
    void OnCreate() override { Log(Tag + ".OnCreate"); }
    // The bool is printed as 1 or 0. A scene without an object named "b" gives "sees 0", which the
    // frame order test expects from its "doomed" object.
    void Awake() override {
        // Built scenes: every object exists before any Awake.
        Log(Tag + ".Awake sees " + std::to_string(GetScene()->FindIncludingInactive("b") != nullptr));
    }
    void OnEnable() override { Log(Tag + ".OnEnable"); }
    void Start() override { Log(Tag + ".Start"); }
    void Update(float) override { Log(Tag + ".Update"); }
    void OnDisable() override { Log(Tag + ".OnDisable"); }
    void OnDestroy() override { Log(Tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { Log(Tag + ".Pause " + std::to_string(paused)); }
    bool OnMessage(const std::string& method, const std::string& payload) override {
        Log(Tag + ".Message " + method + "(" + payload + ")");
        return true;
    }
};

// The vector belongs to the fixture, and an App or Scene local to a test body is destroyed before
// TearDown, so callbacks run by its destruction still find a live log.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

} // namespace

TEST_F(SceneTest, LifecycleOrderOfABuiltSceneAndDeferredDestroy) {
    App app;
    // "a" is created before "b" and still logs "sees 1", so the creation callbacks have to wait
    // until the whole builder has run.
    app.RegisterScene("main", [](Scene& scene) {
        scene.CreateObject("a")->AddComponent<Probe>("a");
        Object* b = scene.CreateObject("b");
        b->AddComponent<Probe>("b");
        Object* hidden = scene.CreateObject("hidden", b);
        // Deactivated before its component is added, so "h" logs nothing at load. Its OnCreate,
        // Awake and OnEnable all wait for the first activation.
        hidden->SetActive(false);
        hidden->AddComponent<Probe>("h");
    });
    ASSERT_TRUE(app.LoadScene("main"));
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnCreate", "a.Awake sees 1", "a.OnEnable", "b.OnCreate",
                                             "b.Awake sees 1", "b.OnEnable"}));
    log.clear();
    // Both Starts come before the first Update, and the second frame has Updates only: Start runs
    // once per component.
    app.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));

    log.clear();
    Object* hidden = app.GetScene().FindIncludingInactive("hidden");
    EXPECT_EQ(app.GetScene().Find("hidden"), nullptr) << "Find returns active objects only";
    // No frame is stepped before the check, so the three callbacks must run inside SetActive
    // itself.
    hidden->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"h.OnCreate", "h.Awake sees 1", "h.OnEnable"}));

    log.clear();
    Object* b = app.GetScene().Find("b");
    // Destroy marks "b" and its child. "h" has had no frame since its activation, so it is
    // disabled and destroyed without ever logging a Start.
    b->Destroy();
    EXPECT_EQ(app.GetScene().Find("b"), nullptr);
    app.StepFrames(1);
    // Marked objects drop out of the frame at once and are disabled and destroyed at its end.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.OnDisable", "b.OnDestroy", "h.OnDisable", "h.OnDestroy"}));
    EXPECT_EQ(app.GetScene().FindIncludingInactive("hidden"), nullptr);
}

namespace {
struct Speaker : Component {
    Event<int> Said;
};
struct Listener : Component {
    int Heard = 0;
    void Listen(Speaker& speaker) {
        Keep(speaker.Said.Connect([this](int v) { Heard += v; }));
    }
};
} // namespace

TEST_F(SceneTest, AComponentsKeptSubscriptionsEndWithItWhicheverGoesFirst) {
    App app;
    Scene& scene = app.GetScene();
    auto* speaker = scene.CreateObject("speaker")->AddComponent<Speaker>();
    auto* listener = scene.CreateObject("listener")->AddComponent<Listener>();
    listener->Listen(*speaker);
    listener->Listen(*speaker);
    speaker->Said.Invoke(1);
    EXPECT_EQ(listener->Heard, 2);

    // A destroyed listener is no longer called (AddressSanitizer watches the freed component).
    listener->GetObject()->Destroy();
    app.StepFrames(1);
    EXPECT_TRUE(speaker->Said.Empty());
    speaker->Said.Invoke(1);

    // The speaker goes first: the listener's handles only forget its event.
    auto* late = scene.CreateObject("late")->AddComponent<Listener>();
    late->Listen(*speaker);
    speaker->GetObject()->Destroy();
    app.StepFrames(1);
    late->GetObject()->Destroy();
    app.StepFrames(1);
    EXPECT_EQ(scene.Find("late"), nullptr);
}

TEST_F(SceneTest, HierarchySiblingOrderReparentingAndLookups) {
    Scene scene;
    Object* root = scene.CreateObject("root");
    Object* a = scene.CreateObject("a", root);
    Object* b = scene.CreateObject("b", root);
    Object* c = scene.CreateObject("c", root);
    Object* deep = scene.CreateObject("deep", c);
    EXPECT_EQ(root->Find("c/deep"), deep);
    EXPECT_EQ(root->Find("c/none"), nullptr);
    EXPECT_EQ(scene.Find("deep"), deep);

    // The children go from a, b, c to b, c, a; moving c to index 0 then gives c, b, a, which
    // leaves a at index 2.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->GetSiblingIndex(), 0u);
    EXPECT_EQ(a->GetSiblingIndex(), 2u);

    deep->SetParent(a);
    EXPECT_EQ(deep->Parent(), a);
    EXPECT_EQ(c->ChildCount(), 0u);
    // At this point deep is under a and a is under root, so root would become its own ancestor.
    // The call leaves root without a parent.
    root->SetParent(deep); // a cycle is refused
    EXPECT_EQ(root->Parent(), nullptr);
    // A null parent turns the object into a scene root, placed after the existing ones.
    deep->SetParent(nullptr);
    EXPECT_EQ(scene.Roots().back().get(), deep);

    a->AddComponent<Probe>("pa");
    deep->AddComponent<Probe>("pd");
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->Tag, "pa");
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 2u);
    // Deactivating a hides "pa" from the default lookups, so the scene search falls through to
    // "pd" on deep, now a root of its own. Passing true includes inactive objects, and "pa" is
    // then found first again.
    a->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Probe>()->Tag, "pd");
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true)->Tag, "pa");
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
}

TEST_F(SceneTest, ActivationPropagatesThroughTheTreeAndStopsRoutines) {
    App app;
    Object* parent = app.GetScene().CreateObject("parent");
    Object* child = app.GetScene().CreateObject("child", parent);
    Probe* probe = child->AddComponent<Probe>("c");
    // The loop has no exit, so IsDone can turn true only because deactivating the parent stopped
    // the routine.
    auto body = []() -> Routine {
        for (;;) co_await WaitFrame();
    };
    RoutineHandle h = probe->StartRoutine(body);
    log.clear();
    // Only the parent's own flag changes: the child keeps ActiveSelf but loses ActiveInHierarchy,
    // and its component gets OnDisable.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
    log.clear();
    app.StepFrames(1);
    EXPECT_TRUE(log.empty()) << "inactive components neither start nor update";
    parent->SetActive(true);
    // Disabled again before any frame is stepped, so OnEnable and OnDisable are logged but neither
    // Start nor Update follows.
    probe->SetEnabled(false);
    app.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnEnable", "c.OnDisable"}));
}

namespace {
struct FrameOrderSink : IInputSink {
    void OnPointer(Scene&, const PointerEvent& e) override { Log("input pointer " + std::to_string(e.PointerId)); }
    void OnKey(Scene&, const KeyEvent& e) override { Log(std::string("input key ") + (e.Key == KeyCode::Back ? "back" : "?")); }
};
struct FrameOrderRenderer : IRenderer {
    void Render(Scene&) override { Log("draw"); }
};
// Its first Update sets off one piece of work for each later phase of the frame: a tween, a
// routine and an object to destroy. Armed keeps later Updates from doing it again, so the
// following frames show only what is left over.
struct Phases : Component {
    bool Armed = false;
    void Start() override { Log("start"); }
    void Update(float) override {
        Log("update");
        if (Armed) return;
        Armed = true;
        // The tween outlives this call, so its value lives on the heap and OnComplete, its last
        // user, deletes it.
        float* v = new float(0.0f);
        Tweens::To([v] { return *v; }, [v](float n) { *v = n; }, 1.0f, 0.0).OnComplete([v] {
            Log("tween");
            delete v;
        });
        auto body = []() -> Routine {
            co_await WaitFrame();
            Log("routine");
        };
        StartRoutine(body);
        // Created and destroyed within one Update: the creation callbacks run at once, Start never
        // does, and OnDisable and OnDestroy follow at the end of the same frame.
        GetScene()->CreateObject("doomed")->AddComponent<Probe>("d");
        GetScene()->Find("doomed")->Destroy();
    }
    bool OnMessage(const std::string& method, const std::string&) override {
        Log("message " + method);
        return true;
    }
};
} // namespace

TEST_F(SceneTest, OneFrameRunsInputMessagesStartUpdateTweensRoutinesDestroyDraw) {
    App app;
    FrameOrderSink sink;
    FrameOrderRenderer renderer;
    HeadlessBackend backend;
    app.SetBackend(&backend);
    app.SetInputSink(&sink);
    app.SetRenderer(&renderer);
    app.GetScene().CreateObject("target")->AddComponent<Phases>();
    // Posts from another thread; the join makes sure the message is queued before the frame that
    // should deliver it.
    std::thread poster([&app] { app.PostMessage("target", "OnAdLoaded", "{}"); });
    poster.join();
    app.InjectKey({KeyCode::Back, true, 0});
    app.InjectPointer({PointerEventType::Down, 3, {10.0f, 20.0f}, {}, false});
    log.clear();
    app.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input key back", "input pointer 3", "message OnAdLoaded", "start",
                                             "update", "d.OnCreate", "d.Awake sees 0", "d.OnEnable", "d.OnDisable",
                                             "d.OnDestroy", "draw"}));
    log.clear();
    app.StepFrames(1);
    // Next frame: the zero-length tween made in Update completes in the tween step, then the routine.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "tween", "routine", "draw"}));
    log.clear();
    // The tween and the routine are finished and nothing was created or destroyed, so the renderer
    // is not called.
    app.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update"})) << "nothing changed: no redraw";
    app.PostMessage("nobody", "Ping");
    app.StepFrames(1); // logged as a warning, nothing else
}

TEST_F(SceneTest, PauseIsDeliveredOncePerChangeAndSceneSwitchKeepsPendingMessages) {
    App app;
    app.RegisterScene("menu", [](Scene& s) { s.CreateObject("bridge")->AddComponent<Probe>("m"); });
    app.RegisterScene("main", [](Scene& s) { s.CreateObject("bridge")->AddComponent<Probe>("g"); });
    app.LoadScene("menu");
    app.StepFrames(1);
    log.clear();
    // Pause reaches the components inside the call, with no frame stepped. The repeated true is
    // swallowed because the state did not change.
    app.OnPauseChanged(true);
    app.OnPauseChanged(true);
    app.OnPauseChanged(false);
    EXPECT_EQ(log, (std::vector<std::string>{"m.Pause 1", "m.Pause 0"}));
    EXPECT_FALSE(app.LoadScene("missing"));

    // Switches scenes from inside an Update and then posts. Both scenes have an object named
    // "bridge", so the tag shows who got the message: "g" means it was held over for the new
    // scene.
    struct Loader : Component {
        void Update(float) override {
            App::Current()->LoadScene("main");
            App::Current()->PostMessage("bridge", "Reply", "1");
        }
    };
    app.GetScene().CreateObject("loader")->AddComponent<Loader>();
    log.clear();
    app.StepFrames(1);
    EXPECT_EQ(app.ActiveSceneName(), "main");
    // A second frame gives the new scene the chance to take the message that was posted during the
    // switch.
    app.StepFrames(1);
    EXPECT_NE(std::find(log.begin(), log.end(), "m.OnDestroy"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "g.Message Reply(1)"), log.end());
}

TEST_F(SceneTest, ClockAndRunHelpers) {
    App app(Clock::Mode::Virtual, 0.02);
    EXPECT_EQ(Time::FrameCount(), 0);
    app.StepFrames(5);
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_NEAR(Time::Now(), 0.1, 1e-12);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    // 1.0 s at 0.02 s a step is 50 frames, which brings the count from 5 to 55 and the time from
    // 0.1 to 1.1.
    app.RunFor(1.0);
    EXPECT_NEAR(Time::Now(), 1.1, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 55);
    int frames = 0;
    // The condition is tested before the first step, so ten tests cost nine frames, or 0.18 s. The
    // second call never succeeds and returns false after its full 0.1 s limit.
    EXPECT_TRUE(app.RunUntil([&] { return ++frames == 10; }, 5.0));
    EXPECT_FALSE(app.RunUntil([] { return false; }, 0.1));
    EXPECT_NEAR(Time::Now(), 1.1 + 0.18 + 0.1, 1e-9);
}

namespace {
// Clone goes through the copy constructor, so Value travels with the copy.
struct Clonable : Component {
    int Value = 0;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Clonable>(*this); }
};
} // namespace

TEST_F(SceneTest, InstantiateCopiesTheTreeAndClonableComponents) {
    Scene scene;
    Object* prefab = scene.CreateObject("card");
    prefab->AddComponent<Clonable>()->Value = 7;
    prefab->AddComponent<Probe>("not clonable");
    Object* face = scene.CreateObject("face", prefab);
    face->SetActive(false);
    face->AddComponent<Clonable>()->Value = 3;
    Object* parent = scene.CreateObject("hand");
    Object* copy = scene.Instantiate(*prefab, parent);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->GetComponent<Clonable>()->Value, 7);
    EXPECT_EQ(copy->GetComponent<Probe>(), nullptr);
    // Object::Find reaches the copied face although it is inactive, unlike Scene::Find, which
    // skips inactive objects.
    ASSERT_NE(copy->Find("face"), nullptr);
    EXPECT_FALSE(copy->Find("face")->ActiveSelf());
    EXPECT_EQ(copy->Find("face")->GetComponent<Clonable>()->Value, 3);
}

TEST_F(SceneTest, AThrowingComponentTweenOrRoutineIsReportedAndTheFrameGoesOn) {
    struct Throwing : Component {
        void Update(float) override { throw std::runtime_error("update failed"); }
    };
    App app;
    app.GetScene().CreateObject("bad")->AddComponent<Throwing>();
    app.GetScene().CreateObject("good")->AddComponent<Probe>("g");
    float v = 0.0f;
    Tweens::To([&] { return v; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f, 1.0);
    Tween survivor = Tweens::To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 0.1);
    // The counter is not tied to this App, so the test measures its growth from here and not an
    // absolute value.
    const auto before = CoreLog::UnhandledExceptionCount();
    log.clear();
    app.StepFrames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "g.Update"), 2);
    EXPECT_EQ(CoreLog::UnhandledExceptionCount(), before + 3); // two updates, one tween (then killed)
    // The second tween lasts 0.1 s and must still reach its end although its neighbour threw and
    // was killed.
    app.RunFor(0.2);
    EXPECT_TRUE(survivor.IsComplete());
    EXPECT_FLOAT_EQ(v, 1.0f);
}

#pragma once
#include <optional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {

class Object;
class Scene;
class RoutineScheduler;

// Base of every behaviour attached to an Object. The engine calls, in order: OnCreate and Awake when the
// component is created with its (active) object, OnEnable, Start before its first frame, Update every
// frame while active and enabled, OnDisable, OnDestroy. A component owns the routines it starts; they
// stop when the component is destroyed or its object is deactivated. It also keeps the subscriptions
// handed to Keep, which end when it is destroyed.
class Component {
public:
    Component() = default;
    // Copies only the settings (Enabled) so that Instantiate can clone components.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Engine-called step before Awake; SingletonComponent registers its instance here.
    virtual void OnCreate() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    // When the app is otherwise idle, the engine time by which this component needs its next Update:
    // components that read the clock in Update (timers, sprite cycles, particles) say so here; a time
    // already past means every frame. None: only when something else happens (the default).
    virtual std::optional<double> NextUpdateDue() const { return std::nullopt; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The player is away: window minimised or hidden, app in the background (true); back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The keyboard focus came to the window (true) or went to another window (false); no pause.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // A message posted to this component's object by name. Return true when handled.
    virtual bool OnMessage(const std::string& /*method*/, const std::string& /*payload*/) { return false; }
    // Hierarchy changes, so that transforms can keep their place on screen.
    virtual void OnParentChanging(Object* /*newParent*/, bool /*worldPositionStays*/) {}
    virtual void OnParentChanged(Object* /*oldParent*/, bool /*worldPositionStays*/) {}
    // Instantiate copies components that return a copy here; the rest are left out of the copy.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    Object* GetObject() const { return _object; }
    Scene* GetScene() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and the object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return _started; }
    bool IsDestroyed() const { return _destroyPending; }

    template <typename T>
    T* GetComponent() const;

    // Hands the routine (which ran up to its first wait when it was called) to this component; the
    // rest runs in the frame loop. Returns a handle to ask whether it is still running or to stop it.
    // On an inactive or destroyed object the routine is stopped (Unity's rule) and its handle is done.
    RoutineHandle StartRoutine(Routine routine);
    // A callable that returns a Routine (e.g. a lambda with captures): it is kept alive for as long as
    // the routine runs, so its captures stay valid. Inside a co_await expression, name such a lambda
    // first when its captures have destructors (g++ 12 destroys those temporaries twice).
    template <typename F>
        requires(std::is_invocable_r_v<Routine, F&> && !std::is_same_v<std::decay_t<F>, Routine>)
    RoutineHandle StartRoutine(F&& callable);
    // Stops every routine of this component at its next wait (the calling routine included) and frees
    // their frames.
    void StopAllRoutines();
    void StopRoutine(RoutineHandle& handle);

    // Ends the subscription when this component is destroyed: for callbacks that use the component.
    void Keep(Subscription subscription) { _subscriptions.Add(std::move(subscription)); }

private:
    friend class Object;
    friend class Scene;

    RoutineHandle StartRoutineWithHolder(Routine routine, std::shared_ptr<void> holder);
    // Unity's rule: routines run only on active objects. Logs why not.
    bool CanStartRoutines() const;

    Object* _object = nullptr;
    bool _enabled = true;
    bool _created = false;   // OnCreate/Awake ran
    bool _enabledCalled = false; // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _destroyPending = false;
    RoutineScheduler* _scheduler = nullptr; // where this component's routines run
    Subscriptions _subscriptions;
};

template <typename F>
    requires(std::is_invocable_r_v<Routine, F&> && !std::is_same_v<std::decay_t<F>, Routine>)
RoutineHandle Component::StartRoutine(F&& callable) {
    if (!CanStartRoutines()) return {};
    auto holder = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
    Routine routine = (*holder)();
    return StartRoutineWithHolder(std::move(routine), std::move(holder));
}

} // namespace Engine

#include "engine/core/Object.h"

namespace Engine {
template <typename T>
T* Component::GetComponent() const {
    return _object ? _object->GetComponent<T>() : nullptr;
}
} // namespace Engine

#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/CoreLog.h"

namespace Engine {
namespace {
Scene* g_activeScene = nullptr;

// Game code called by the frame loop must not take the loop down (see CoreLog::ReportException).
template <typename F>
void Guarded(const Component* c, const char* step, F&& call) {
    try {
        call();
    } catch (...) {
        const Object* o = c->GetObject();
        CoreLog::ReportException(std::current_exception(),
                                 std::string(step) + " of a component on '" + (o ? o->Name() : std::string("?")) + "'");
    }
}
} // namespace

Scene::Scene(std::string name) : _name(std::move(name)), _previousActive(g_activeScene) { g_activeScene = this; }

Scene::~Scene() {
    Clear();
    if (g_activeScene == this) g_activeScene = _previousActive;
}

Scene* Scene::Active() { return g_activeScene; }

void Scene::Build(const std::function<void(Scene&)>& builder) {
    ++_building;
    try {
        if (builder) builder(*this);
    } catch (...) {
        // The counter must come down before the exception leaves, or the scene would count as
        // building for good and queue new components without waking them.
        --_building;
        throw;
    }
    if (--_building > 0) return;
    // Every object exists now: Awake and OnEnable in creation order.
    std::vector<Object*> pending;
    // The queue is swapped out because an Awake may start another build that fills _pendingAwake.
    pending.swap(_pendingAwake);
    for (Object* object : pending) AwakeObjectTree(object);
}

// Handles this object's own components only; children with components have their own place in the
// queue. Objects that are inactive now are awoken by Object::PropagateActivation when they become
// active.
void Scene::AwakeObjectTree(Object* object) {
    if (object->_destroyPending || !object->ActiveInHierarchy()) return;
    std::vector<Component*> components;
    for (auto& c : object->_components) components.push_back(c.get());
    for (Component* c : components) {
        if (c->_destroyPending) continue;
        AwakeComponent(c);
        EnableComponent(c);
    }
}

void Scene::OnComponentAdded(Component* component) {
    Object* object = component->_object;
    if (_building > 0) {
        // An object with three components is queued once, at the place of its first.
        if (std::find(_pendingAwake.begin(), _pendingAwake.end(), object) == _pendingAwake.end()) {
            _pendingAwake.push_back(object);
        }
        return;
    }
    if (object->ActiveInHierarchy() && !object->_destroyPending) {
        AwakeComponent(component);
        EnableComponent(component);
    }
}

void Scene::AwakeComponent(Component* component) {
    if (component->_created) return;
    // Set before the callbacks, so that neither a nested call nor an exception makes them run a
    // second time.
    component->_created = true;
    Guarded(component, "OnCreate", [component] { component->OnCreate(); });
    Guarded(component, "Awake", [component] { component->Awake(); });
}

void Scene::EnableComponent(Component* component) {
    // _enabledCalled pairs the callbacks: OnEnable runs once until DisableComponent clears the
    // flag, and OnDisable needs the flag set. The active state is asked again because Awake may
    // have changed it.
    if (component->_enabledCalled || !component->_created || !component->IsActiveAndEnabled()) return;
    component->_enabledCalled = true;
    Guarded(component, "OnEnable", [component] { component->OnEnable(); });
}

void Scene::DisableComponent(Component* component) {
    if (!component->_enabledCalled) return;
    component->_enabledCalled = false;
    Guarded(component, "OnDisable", [component] { component->OnDisable(); });
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(this, std::move(name));
    Object* raw = object.get();
    // With a parent from another scene the object becomes a root of this one.
    if (parent && parent->_scene == this) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    return raw;
}

Object* Scene::Instantiate(const Object& original, Object* parent) {
    // Counting as a build holds back Awake until the whole copy with its children exists. Inside
    // an outer Build the waking is left to that build.
    ++_building;
    std::function<Object*(const Object&, Object*)> copy = [&](const Object& from, Object* under) {
        Object* made = CreateObject(from._name, under);
        made->_activeSelf = from._activeSelf;
        for (const auto& c : from._components) {
            if (c->_destroyPending) continue;
            if (auto clone = c->Clone()) made->AddComponentInstance(std::move(clone));
        }
        for (const auto& child : from._children) {
            if (!child->_destroyPending) copy(*child, made);
        }
        return made;
    };
    Object* made = copy(original, parent);
    if (--_building == 0) {
        std::vector<Object*> pending;
        pending.swap(_pendingAwake);
        for (Object* object : pending) AwakeObjectTree(object);
    }
    return made;
}

namespace {
Object* FindIn(const std::vector<std::unique_ptr<Object>>& list, std::string_view name, bool activeOnly) {
    for (const auto& o : list) {
        if (o->IsDestroyed()) continue;
        // Skipping an inactive object skips its subtree too, so a hit is active in the whole
        // hierarchy.
        if (activeOnly && !o->ActiveSelf()) continue;
        if (o->Name() == name) return o.get();
        if (Object* found = FindIn(o->Children(), name, activeOnly)) return found;
    }
    return nullptr;
}
} // namespace

Object* Scene::Find(std::string_view name) const { return FindIn(_roots, name, true); }
Object* Scene::FindIncludingInactive(std::string_view name) const { return FindIn(_roots, name, false); }

void Scene::Destroy(Object* object) {
    if (!object || object->_scene != this || object->_destroyPending) return;
    // The whole subtree is marked at once, so lookups miss it from here on; the scene's own flag
    // tells FlushDestroyed that there is work.
    object->MarkDestroyPending();
    _destroyPending = true;
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroyPending) return;
    component->_destroyPending = true;
    _destroyPending = true;
}

void Scene::DestroyTree(Object* object) {
    std::vector<Component*> components;
    for (auto& c : object->_components) components.push_back(c.get());
    // All components are disabled before the first OnDestroy runs. Parents get OnDestroy before
    // their children, but ObjectDestroying is raised for the children first; nothing is freed
    // here.
    for (Component* c : components) DisableComponent(c);
    for (Component* c : components) {
        if (c->_created) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        c->StopAllRoutines();
    }
    for (std::size_t i = 0; i < object->_children.size(); ++i) DestroyTree(object->_children[i].get());
    ObjectDestroying.Invoke(object);
}

bool Scene::RemoveDestroyed(std::vector<std::unique_ptr<Object>>& list) {
    bool removedAny = false;
    for (std::size_t i = 0; i < list.size();) {
        Object* o = list[i].get();
        if (o->_destroyPending) {
            DestroyTree(o);
            // OnDestroy may have re-ordered the list; find it again.
            auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
            if (it != list.end()) {
                // Taken out of the list before it is freed, so the destructor runs with the list
                // already consistent. i does not advance, as the erase moves the next element
                // down.
                std::unique_ptr<Object> doomed = std::move(*it);
                list.erase(it);
                doomed.reset();
            }
            removedAny = true;
            continue;
        }
        // Destroyed components of live objects.
        auto& comps = o->_components;
        for (std::size_t k = 0; k < comps.size();) {
            Component* c = comps[k].get();
            if (c->_destroyPending) {
                DisableComponent(c);
                if (c->_created) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
                c->StopAllRoutines();
                auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
                if (it != comps.end()) comps.erase(it);
                removedAny = true;
                continue;
            }
            ++k;
        }
        if (RemoveDestroyed(o->_children)) removedAny = true;
        ++i;
    }
    return removedAny;
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more objects (or reorder a list under us); go on until a round removes
    // nothing and nothing new was marked.
    if (!_destroyPending) return;
    // The flag is cleared before each pass so that a mark made during it shows. One plain Destroy
    // takes two rounds: the first removes, the second finds nothing. The limit of 64 ends a chain
    // of OnDestroy calls that keep making new work; a mark from the last round leaves the flag set
    // for the next flush.
    for (int round = 0; round < 64; ++round) {
        _destroyPending = false;
        const bool removed = RemoveDestroyed(_roots);
        if (!removed && !_destroyPending) break;
    }
}

void Scene::Clear() {
    if (_clearing) return;
    _clearing = true;
    for (auto& root : _roots) root->MarkDestroyPending();
    // Callbacks run before the roots are freed, so an OnDestroy can still reach other objects. The
    // size is read on each turn, which covers roots added by a callback.
    for (std::size_t i = 0; i < _roots.size(); ++i) DestroyTree(_roots[i].get());
    // Free in reverse creation order, children before parents (Object's destructor).
    while (!_roots.empty()) _roots.pop_back();
    _pendingAwake.clear();
    _destroyPending = false;
    _clearing = false;
}

std::vector<Component*> Scene::AllComponents(bool includeInactive) const {
    std::vector<Component*> out;
    for (const auto& root : _roots) root->CollectComponents(out, !includeInactive);
    return out;
}

void Scene::StartPending() {
    for (Component* c : AllComponents(false)) {
        if (!c->_started && c->_created && c->IsActiveAndEnabled()) {
            // Set first, so a Start that throws is not repeated. The list is a snapshot:
            // components added during this loop wait for the next call.
            c->_started = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
}

void Scene::UpdateComponents(float deltaTime) {
    for (Component* c : AllComponents(false)) {
        if (c->_started && c->IsActiveAndEnabled()) Guarded(c, "Update", [c, deltaTime] { c->Update(deltaTime); });
    }
}

std::optional<double> Scene::NextUpdateDue() const {
    std::optional<double> due;
    for (Component* c : AllComponents(false)) {
        if (!c->_started || !c->IsActiveAndEnabled()) continue;
        // Keeps the smallest answer: 2.5, none and 1.0 give 1.0.
        if (const auto next = c->NextUpdateDue(); next && (!due || *next < *due)) due = next;
    }
    return due;
}

void Scene::PostMessage(std::string objectName, std::string method, std::string payload) {
    _messages.Post(std::move(objectName), std::move(method), std::move(payload));
}

void Scene::DeliverMessages() {
    for (auto& message : _messages.TakeAll()) {
        Object* target = Find(message.ObjectName);
        if (!target) {
            // Once per object and method: a plug-in repeating a message must not flood the log.
            if (_reportedMessages.insert(message.ObjectName + "\n" + message.Method).second)
                CoreLog::Warning("Message '" + message.Method + "' for unknown object '" + message.ObjectName + "'");
            continue;
        }
        bool handled = false;
        std::vector<Component*> components;
        for (auto& c : target->_components) components.push_back(c.get());
        for (Component* c : components) {
            if (c->_destroyPending || !c->_created) continue;
            // OnMessage stands left of ||, so later components are called even when one has
            // handled the message; the other way round would skip them. A throw leaves handled as
            // it was.
            Guarded(c, "OnMessage", [&] { handled = c->OnMessage(message.Method, message.Payload) || handled; });
        }
        if (!handled && _reportedMessages.insert(message.ObjectName + "\n" + message.Method).second) {
            CoreLog::Warning("Message '" + message.Method + "' to '" + message.ObjectName + "' has no receiver");
        }
    }
}

void Scene::BroadcastApplicationPause(bool paused) {
    for (Component* c : AllComponents(false)) {
        if (c->_created) Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Scene::BroadcastApplicationFocus(bool focused) {
    for (Component* c : AllComponents(false)) {
        if (c->_created) Guarded(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
    }
}

std::vector<std::unique_ptr<Object>>& Scene::SiblingsOf(Object* object) {
    // This is the list that owns the object. The answer follows _parent, so it changes in the
    // middle of Object::SetParent.
    return object->_parent ? object->_parent->_children : _roots;
}

} // namespace Engine

#pragma once
#include <optional>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Object.h"

namespace Engine {

// The object tree of one loaded scene. Builds happen inside Build() so that every object exists before
// any Awake runs (as when a scene file is loaded); objects created later are awoken at once.
class Scene {
public:
    explicit Scene(std::string name = "scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The most recently created scene that is still alive (the App's scene while it runs).
    static Scene* Active();

    const std::string& Name() const { return _name; }

    // Runs builder with Awake/OnEnable deferred until it returns.
    void Build(const std::function<void(Scene&)>& builder);
    bool IsBuilding() const { return _building > 0; }

    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Deep copy of original (name, active flags, children, clonable components) under parent.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    const std::vector<std::unique_ptr<Object>>& Roots() const { return _roots; }

    // First active object with that name anywhere (depth-first over roots in order).
    Object* Find(std::string_view name) const;
    // Same, including inactive objects.
    Object* FindIncludingInactive(std::string_view name) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Deferred destruction (end of frame).
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Destroys what Destroy marked: OnDisable/OnDestroy, then frees. Called by the App's frame.
    void FlushDestroyed();
    bool HasPendingDestroy() const { return _destroyPending; }
    // Destroys every object now (scene unload).
    void Clear();

    // Frame steps, called by the App.
    void StartPending();
    void UpdateComponents(float deltaTime);
    // The earliest NextUpdateDue of the started, active components (none: no component asks).
    std::optional<double> NextUpdateDue() const;
    void DeliverMessages();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

    // Messages to named objects; thread-safe. Delivered at the message step of the frame to every
    // component of the first active object with that name; a message that nobody handles is logged (once
    // per object and method).
    void PostMessage(std::string objectName, std::string method, std::string payload = {});
    MessageQueue& Messages() { return _messages; }

    // All live components in tree order (active ones only unless includeInactive).
    std::vector<Component*> AllComponents(bool includeInactive) const;

    // Raised before an object is freed (tweens bound to it are killed by the tween library).
    Event<Object*> ObjectDestroying;

private:
    friend class Object;
    friend class Component;

    void AwakeObjectTree(Object* object);
    void AwakeComponent(Component* component);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void OnComponentAdded(Component* component);
    void DestroyTree(Object* object);
    std::vector<std::unique_ptr<Object>>& SiblingsOf(Object* object);
    bool RemoveDestroyed(std::vector<std::unique_ptr<Object>>& list);

    std::string _name;
    std::vector<std::unique_ptr<Object>> _roots;
    std::vector<Object*> _pendingAwake;
    MessageQueue _messages;
    std::set<std::string> _reportedMessages; // undeliverable messages already logged
    int _building = 0;
    bool _destroyPending = false;
    bool _clearing = false;
    Scene* _previousActive = nullptr;
};

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : _roots) {
        if (root->IsDestroyed()) continue;
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    for (const auto& root : _roots) {
        if (root->IsDestroyed()) continue;
        for (T* c : root->GetComponentsInChildren<T>(includeInactive)) result.push_back(c);
    }
    return result;
}

} // namespace Engine

#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Scene;

// A scene object: a name, an active flag, an ordered list of children (sibling order is draw order),
// a parent, and components. Objects are owned by their scene (parent owns children); Destroy is
// deferred to the end of the frame.
class Object {
public:
    Object(Scene* scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene* GetScene() const { return _scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Activating runs Awake/OnEnable of components that have not run them; deactivating runs OnDisable
    // and stops the routines of the components below.
    void SetActive(bool active);

    // Destroy at the end of the frame (children with it). Find no longer returns it.
    void Destroy();
    bool IsDestroyed() const { return _destroyPending; }

    // Hierarchy.
    Object* Parent() const { return _parent; }
    // Moves this object (last sibling) under parent, or to the scene root for nullptr. Components are
    // told before and after, so transforms can keep their world place when worldPositionStays.
    void SetParent(Object* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Object* GetChild(std::size_t index) const;
    const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Object* ancestor) const;
    // A direct child by name, or a path of child names separated by '/' ("panel/title"). Includes
    // inactive objects.
    Object* Find(std::string_view path) const;
    // Depth-first search of all descendants by name (inactive ones too).
    Object* FindDeep(std::string_view name) const;

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then descendants depth-first; inactive objects only when includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Adds an already constructed component (Instantiate, generic code).
    Component* AddComponentInstance(std::unique_ptr<Component> component);

private:
    friend class Scene;
    friend class Component;

    void AttachComponent(Component* component);
    void PropagateActivation(bool nowActive);
    void MarkDestroyPending();
    void CollectComponents(std::vector<Component*>& out, bool activeOnly) const;

    Scene* _scene;
    std::string _name;
    Object* _parent = nullptr;
    bool _activeSelf = true;
    bool _destroyPending = false;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T, typename... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponentInstance(std::move(component));
    return raw;
}

} // namespace Engine

#include "engine/core/Component.h"

namespace Engine {

template <typename T>
T* Object::GetComponent() const {
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
    }
    return result;
}

template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (_destroyPending) return nullptr;
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (_destroyPending || (!includeInactive && !ActiveInHierarchy())) return result;
    for (T* c : GetComponents<T>()) result.push_back(c);
    for (const auto& child : _children) {
        for (T* c : child->GetComponentsInChildren<T>(includeInactive)) result.push_back(c);
    }
    return result;
}

template <typename T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->_parent) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

} // namespace Engine

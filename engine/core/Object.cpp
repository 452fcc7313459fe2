/*
 * Implements the tree node of a scene: activation, re-parenting, sibling order, lookup by name and
 * the component list. The object owns its children and components, while its own unique_ptr sits
 * in the parent's children or in the scene's roots, so moves go through Scene::SiblingsOf, which
 * picks the list from _parent. Activation changes walk down from the changed object, and the scene
 * runs the component callbacks. Destroying only sets flags here; Scene::FlushDestroyed frees
 * later.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/CoreLog.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

Object::Object(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)) {}

Object::~Object() {
    // Children first, then our components; tweens bound to us must not touch freed memory.
    _children.clear();
    _components.clear();
    TweenManager& tweens = TweenManager::Current();
    if (tweens.IsTarget(this)) tweens.KillTarget(this);
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

// Callbacks depend on the effective state, not on the flag: switching on a child of an inactive
// parent gives false before and after, so only _activeSelf changes and the callbacks wait for the
// parent.
void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && !_destroyPending) PropagateActivation(nowActive);
}

void Object::PropagateActivation(bool nowActive) {
    // While a build runs nothing is awoken; Scene::AwakeObjectTree looks at the active state
    // afterwards.
    if (!_scene || _scene->IsBuilding()) return;
    // Copy: callbacks may add components.
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (auto& c : _components) components.push_back(c.get());
    for (Component* c : components) {
        if (c->_destroyPending) continue;
        if (nowActive) {
            if (!c->_created) _scene->AwakeComponent(c);
            _scene->EnableComponent(c);
        } else {
            _scene->DisableComponent(c);
            c->StopAllRoutines();
        }
    }
    // Indexed loop, because a callback may append children and invalidate iterators. A child whose
    // own flag is off was inactive before and stays so, which is why its subtree is skipped.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Object* child = _children[i].get();
        if (child->_activeSelf && !child->_destroyPending) child->PropagateActivation(nowActive);
    }
}

void Object::Destroy() {
    if (_scene) _scene->Destroy(this);
}

void Object::MarkDestroyPending() {
    _destroyPending = true;
    for (auto& c : _components) c->_destroyPending = true;
    for (auto& child : _children) child->MarkDestroyPending();
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = _parent; o; o = o->_parent) {
        if (o == ancestor) return true;
    }
    return false;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would cut the subtree off from the roots and make upward walks endless.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        CoreLog::Error("SetParent: '" + _name + "' cannot become a child of itself or of its descendant");
        return;
    }
    if (parent && parent->_scene != _scene) {
        CoreLog::Error("SetParent: '" + _name + "' and its new parent belong to different scenes");
        return;
    }
    for (auto& c : _components) c->OnParentChanging(parent, worldPositionStays);
    const bool wasActive = ActiveInHierarchy();
    Object* oldParent = _parent;
    auto& from = _scene->SiblingsOf(this);
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this object. _parent
    // must change between the two SiblingsOf calls: the first returns the old list, the second the
    // new one.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    _parent = parent;
    _scene->SiblingsOf(this).push_back(std::move(self));
    for (auto& c : _components) c->OnParentChanged(oldParent, worldPositionStays);
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && !_destroyPending) PropagateActivation(nowActive);
}

Object* Object::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

std::size_t Object::GetSiblingIndex() const {
    const auto& siblings = _scene->SiblingsOf(const_cast<Object*>(this));
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void Object::SetSiblingIndex(std::size_t index) {
    auto& siblings = _scene->SiblingsOf(this);
    const std::size_t current = GetSiblingIndex();
    // index is the final position, counted after the removal: in A B C D, moving A to 2 leaves B C
    // D and then gives B C A D. An index that is too large, say 9, becomes 3.
    if (index >= siblings.size()) index = siblings.size() - 1;
    if (index == current) return;
    std::unique_ptr<Object> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Object::SetAsLastSibling() { SetSiblingIndex(_scene->SiblingsOf(this).size() - 1); }

// Takes one path part per round. Empty parts are skipped, so "panel//title" equals "panel/title",
// and an empty path gives nullptr. Only the first live child with a matching name is followed; a
// later namesake is not tried when the rest of the path fails.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (const auto& child : current->_children) {
            if (!child->_destroyPending && child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Object*>(current);
}

Object* Object::FindDeep(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_destroyPending) continue;
        if (child->_name == name) return child.get();
        if (Object* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

Component* Object::AddComponentInstance(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    // The back pointer and the list entry must be in place first: OnComponentAdded reads _object,
    // and outside a build it may run OnCreate, Awake and OnEnable before this returns.
    raw->_object = this;
    _components.push_back(std::move(component));
    if (_scene) _scene->OnComponentAdded(raw);
    return raw;
}

void Object::CollectComponents(std::vector<Component*>& out, bool activeOnly) const {
    if (_destroyPending) return;
    // Only the object's own flag is tested; when the walk starts from a root, stopping here
    // amounts to active in the hierarchy.
    if (activeOnly && !_activeSelf) return;
    for (const auto& c : _components) {
        if (!c->_destroyPending) out.push_back(c.get());
    }
    for (const auto& child : _children) child->CollectComponents(out, activeOnly);
}

} // namespace Engine

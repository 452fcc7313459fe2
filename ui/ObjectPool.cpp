#include "ui/ObjectPool.h"

#include <algorithm>

#include "common/CommonLogger.h"
#include "engine/core/Scene.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/PoolObject.h"

namespace CorvaneLab {

ObjectPool::ObjectPool(Engine::Object* objectTemplate, int initialSize, Engine::Object* parent,
                       PoolBehaviour poolBehaviour)
    : _objectTemplate(objectTemplate), _parent(parent), _poolBehaviour(poolBehaviour) {
    for (int i = 0; i < initialSize; ++i) CreateObject();
}

ObjectPool::~ObjectPool() {
    // The objects are not destroyed here and may outlive the pool. With the link cleared, a later
    // static return logs a warning instead of reaching a dead pool.
    for (PoolObject* po : _poolObjects) po->Pool = nullptr;
}

Engine::RectTransform* ObjectPool::CreatePoolContainer(Engine::Object* containerParent, const std::string& name) {
    Engine::Scene* scene = containerParent ? containerParent->GetScene() : Engine::Scene::Active();
    if (!scene) return nullptr;
    Engine::Object* container = scene->CreateObject(name, containerParent);
    container->SetActive(false);
    Engine::RectTransform* rt = container->AddComponent<Engine::RectTransform>();
    rt->SetLocalScale(Engine::Vec3{1, 1, 1});
    rt->SetLocalPosition({0, 0});
    return rt;
}

PoolObject* ObjectPool::CreateObject() {
    if (!_objectTemplate) return nullptr;
    Engine::Scene* scene = _objectTemplate->GetScene();
    Engine::Object* object = scene->Instantiate(*_objectTemplate, _parent);
    if (!object) return nullptr;
    PoolObject* po = object->AddComponent<PoolObject>();
    po->Pool = this;
    if (_poolBehaviour == PoolBehaviour::AlphaGroup) {
        // Reuses the template's alpha group if the copy has one, so a second is not added.
        po->AlphaGroup = object->GetComponent<Engine::AlphaGroup>();
        if (!po->AlphaGroup) po->AlphaGroup = object->AddComponent<Engine::AlphaGroup>();
    }
    _poolObjects.push_back(po);
    // A new object enters through the normal return path, so it starts hidden and marked free;
    // GetObject then reveals it like any other.
    ReturnObjectToPool(po);
    return po;
}

void ObjectPool::Reveal(PoolObject& po) {
    Engine::Object* object = po.GetObject();
    // Without an alpha group this falls back to activation. Conceal makes the same test, so the
    // two stay symmetrical.
    if (_poolBehaviour == PoolBehaviour::AlphaGroup && po.AlphaGroup) {
        po.AlphaGroup->SetAlpha(1.0f);
        po.AlphaGroup->SetInteractable(true);
        po.AlphaGroup->SetBlocksRaycasts(true);
    } else {
        object->SetActive(true);
    }
}

void ObjectPool::Conceal(PoolObject& po) {
    Engine::Object* object = po.GetObject();
    if (_poolBehaviour == PoolBehaviour::AlphaGroup && po.AlphaGroup) {
        po.AlphaGroup->SetAlpha(0.0f);
        po.AlphaGroup->SetInteractable(false);
        po.AlphaGroup->SetBlocksRaycasts(false);
    } else {
        object->SetActive(false);
    }
}

Engine::Object* ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(nullptr, instantiated);
}

Engine::Object* ObjectPool::GetObject(bool& instantiated) { return GetObject(nullptr, instantiated); }

Engine::Object* ObjectPool::GetObject(Engine::Object* parent) {
    bool instantiated = false;
    return GetObject(parent, instantiated);
}

Engine::Object* ObjectPool::GetObject(Engine::Object* parent, bool& instantiated) {
    instantiated = false;
    PoolObject* chosen = nullptr;
    for (PoolObject* po : _poolObjects) {
        if (po->IsInPool) {
            chosen = po;
            break;
        }
    }
    // No free entry, so the pool grows by one. The flag is set only if creation succeeded; a null
    // template gives null.
    if (!chosen) {
        chosen = CreateObject();
        instantiated = chosen != nullptr;
    }
    if (!chosen) return nullptr;
    Engine::Object* object = chosen->GetObject();
    if (parent) object->SetParent(parent, false);
    Reveal(*chosen);
    chosen->IsInPool = false;
    return object;
}

void ObjectPool::ReturnObjectToPool(PoolObject* po) {
    if (!po) return;
    Engine::Object* object = po->GetObject();
    // Reparents only when the user moved the object elsewhere. Returning an object twice just sets
    // the same state again.
    if (object->Parent() != _parent) object->SetParent(_parent, false);
    Conceal(*po);
    po->IsInPool = true;
}

void ObjectPool::ReturnObjectToPool(Engine::Object* object) {
    if (!object) return;
    PoolObject* po = object->GetComponent<PoolObject>();
    if (!po || !po->Pool) {
        CommonLogger::LogWarn("Object {0} belongs to no pool and cannot be returned to one", object->Name());
        return;
    }
    // Goes through the object's own pool, since this overload is static and has none.
    po->Pool->ReturnObjectToPool(po);
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (PoolObject* po : _poolObjects) ReturnObjectToPool(po);
}

void ObjectPool::DestroyAllObjects() {
    std::vector<PoolObject*> objects;
    // The member list is emptied first, so the loop runs over a local copy that Forget cannot
    // alter while objects are being destroyed.
    objects.swap(_poolObjects);
    for (PoolObject* po : objects) {
        po->Pool = nullptr;
        po->GetObject()->Destroy();
    }
}

// Drops the entry without touching the object; a pointer that is not listed changes nothing.
void ObjectPool::Forget(PoolObject* poolObject) { std::erase(_poolObjects, poolObject); }

} // namespace CorvaneLab

#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}

namespace CorvaneLab {

class PoolObject;

enum class PoolBehaviour : int {
    // Hidden by deactivating the object.
    ObjectActivation = 0,
    // Hidden by making the object's alpha group transparent and inert (it stays active).
    AlphaGroup = 1,
};

// Recycles copies of a template object (card items, list rows). An object is either in the pool (hidden,
// under the pool's parent) or out (shown, wherever its user put it). The pool never shrinks; a request
// that finds no free object makes one more.
class ObjectPool {
public:
    ObjectPool(Engine::Object* objectTemplate, int initialSize, Engine::Object* parent,
               PoolBehaviour poolBehaviour = PoolBehaviour::ObjectActivation);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A new inactive object named `name` under containerParent, scale 1 at local position 0: objects
    // waiting under it are never drawn.
    static Engine::RectTransform* CreatePoolContainer(Engine::Object* containerParent, const std::string& name);

    // The first pooled object of the list that is in the pool, else a new one; revealed and out of the
    // pool. With a parent it is moved there (keeping its local values, not its place on screen).
    Engine::Object* GetObject();
    Engine::Object* GetObject(bool& instantiated);
    Engine::Object* GetObject(Engine::Object* parent);
    Engine::Object* GetObject(Engine::Object* parent, bool& instantiated);
    template <typename T>
    T* GetObject(Engine::Object* parent = nullptr) {
        bool instantiated = false;
        Engine::Object* object = GetObject(parent, instantiated);
        return object ? object->GetComponent<T>() : nullptr;
    }

    void ReturnObjectToPool(PoolObject* poolObject);
    // The object's own pool takes it back; an object that no pool made gets a warning and stays as is.
    static void ReturnObjectToPool(Engine::Object* object);
    void ReturnAllObjectsToPool();
    void DestroyAllObjects();

    const std::vector<PoolObject*>& PoolObjects() const { return _poolObjects; }
    Engine::Object* Parent() const { return _parent; }
    PoolBehaviour Behaviour() const { return _poolBehaviour; }

private:
    friend class PoolObject;
    PoolObject* CreateObject();
    void Reveal(PoolObject& poolObject);
    void Conceal(PoolObject& poolObject);
    void Forget(PoolObject* poolObject);

    Engine::Object* _objectTemplate;
    std::vector<PoolObject*> _poolObjects;
    Engine::Object* _parent;
    PoolBehaviour _poolBehaviour;
};

} // namespace CorvaneLab

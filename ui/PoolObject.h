#pragma once
#include "engine/core/Component.h"

namespace Engine {
class AlphaGroup;
}

namespace CorvaneLab {

class ObjectPool;

// Added by an ObjectPool to every object it makes. Not copied when the object is instantiated again:
// a copy belongs to no pool.
class PoolObject : public Engine::Component {
public:
    bool IsInPool = false;
    ObjectPool* Pool = nullptr;
    // The object's alpha group, used by the AlphaGroup behaviour.
    Engine::AlphaGroup* AlphaGroup = nullptr;

    // The pool forgets an object the scene destroys.
    void OnDestroy() override;
};

} // namespace CorvaneLab

/*
 * Unlinks a destroyed object from its pool, if it has one.
 */
#include "ui/PoolObject.h"

#include "ui/ObjectPool.h"

namespace CorvaneLab {

void PoolObject::OnDestroy() {
    if (Pool) Pool->Forget(this);
    Pool = nullptr;
}

} // namespace CorvaneLab

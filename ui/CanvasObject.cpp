/*
 * Fills only the pointers that are still null on waking, so values assigned earlier win; a failed
 * lookup leaves its pointer null.
 */
#include "ui/CanvasObject.h"

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

void CanvasObject::Awake() {
    if (!DrawLayer && GetObject()) DrawLayer = GetObject()->GetComponentInParent<Engine::Canvas>();
    if (!Rt) Rt = GetComponent<Engine::RectTransform>();
    if (!Cg) Cg = GetComponent<Engine::AlphaGroup>();
}

} // namespace CorvaneLab

/*
 * Looks up the rectangle on each call but remembers the alpha group once found or added; without
 * an object to add it to, CG can return null.
 */
#include "ui/UIElementBase.h"

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

Engine::RectTransform* UIElementBase::RectT() const { return GetComponent<Engine::RectTransform>(); }

Engine::AlphaGroup* UIElementBase::CG() {
    if (!_alphaGroup) _alphaGroup = GetComponent<Engine::AlphaGroup>();
    if (!_alphaGroup && GetObject()) _alphaGroup = GetObject()->AddComponent<Engine::AlphaGroup>();
    return _alphaGroup;
}

} // namespace CorvaneLab

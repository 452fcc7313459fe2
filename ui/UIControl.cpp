/*
 * Fills the rectangle and alpha group on waking, keeping any that were already assigned.
 */
#include "ui/UIControl.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

void UIControl::Awake() {
    if (!Area) Area = GetComponent<Engine::RectTransform>();
    if (!AlphaGroup) AlphaGroup = GetComponent<Engine::AlphaGroup>();
}

} // namespace CorvaneLab

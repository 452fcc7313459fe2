/*
 * Caps the width after fitting: under a parent 300 wide, 420 becomes 300 and 250 stays. Without a
 * rectangle or parent, nothing changes.
 */
#include "ui/MaxContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

void MaxContentSizeFitter::OnFitted() {
    auto* rect = GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (parent == nullptr) return;
    if (rect->Width() > parent->Width())
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, parent->Width());
}

} // namespace CorvaneLab

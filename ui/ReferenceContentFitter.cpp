#include "ui/ReferenceContentFitter.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

ReferenceContentFitter::Fit ReferenceContentFitter::FitInto(Engine::Vec2 parent, Engine::Vec2 reference) {
    if (parent.X <= 0 || parent.Y <= 0 || reference.X <= 0 || reference.Y <= 0) return {reference, 1.0f};
    // Never grown: a parent larger than the reference gets the reference grown along its longer side.
    const float scale = std::min({1.0f, parent.X / reference.X, parent.Y / reference.Y});
    return {{parent.X / scale, parent.Y / scale}, scale};
}

void ReferenceContentFitter::SetLayout() {
    if (Area == nullptr) Area = GetComponent<Engine::RectTransform>();
    Engine::RectTransform* parent = Area ? Area->ParentRect() : nullptr;
    if (parent == nullptr) return;
    const Engine::Vec2 span = parent->Size();
    const Fit fit = FitInto(span, ReferenceSize);
    Area->SetAnchors({0, 0}, {1, 1});
    Area->SetPivot({0.5f, 0.5f});
    Area->SetAnchoredPosition({0, 0});
    Area->SetSizeDelta({fit.Size.X - span.X, fit.Size.Y - span.Y});
    Area->SetLocalScale(fit.Scale);
}

} // namespace CorvaneLab

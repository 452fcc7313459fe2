/*
 * Gives a row segment round outer corners by rounding the whole fill and covering the sides that
 * must stay square.
 */
#include "table/CornerShape.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "table/GradientInfo.h"

namespace CorvaneLab {

void CornerShape::SetSegment(float radius, bool first, bool last) {
    TopLeft = BottomLeft = first ? radius : 0.0f;
    TopRight = BottomRight = last ? radius : 0.0f;
    Apply();
}

void CornerShape::SetGradient(const GradientInfo& gradient) {
    for (Engine::Image* image : {Fill, LeftPatch, RightPatch}) {
        if (image == nullptr) continue;
        // Starts from the image's current gradient, so whatever ApplyTo does not set is kept.
        Engine::Gradient g = image->GetGradient().value_or(Engine::Gradient{});
        gradient.ApplyTo(g);
        image->SetGradient(g);
    }
}

void CornerShape::Apply() {
    // A first segment with radius 12 gets a fill of 12 and only the right patch; a middle one gets
    // 0 and neither.
    const float radius = std::max({TopLeft, TopRight, BottomRight, BottomLeft});
    if (Fill) Fill->SetCornerRadius(radius);
    if (LeftPatch) LeftPatch->GetObject()->SetActive(radius > 0.0f && !IsLeftRounded());
    if (RightPatch) RightPatch->GetObject()->SetActive(radius > 0.0f && !IsRightRounded());
}

} // namespace CorvaneLab

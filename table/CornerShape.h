#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class Image;
}

namespace CorvaneLab {

struct GradientInfo;

// Per-corner rounding of a segment's background. The engine rounds all four corners of an image
// alike, so a square side is drawn by a plain half-width patch over the rounded fill; with a
// vertical gradient the patch and the fill meet without a seam.
class CornerShape : public Engine::Component {
public:
    Engine::Image* Fill = nullptr;
    Engine::Image* LeftPatch = nullptr;
    Engine::Image* RightPatch = nullptr;

    float TopLeft = 0.0f;
    float TopRight = 0.0f;
    float BottomRight = 0.0f;
    float BottomLeft = 0.0f;

    // The rounding of a segment of a row: outer corners rounded on the first and last segments only.
    void SetSegment(float radius, bool first, bool last);
    void SetGradient(const GradientInfo& gradient);
    // Whether the left (or right) side is drawn rounded.
    bool IsLeftRounded() const { return TopLeft > 0.0f || BottomLeft > 0.0f; }
    bool IsRightRounded() const { return TopRight > 0.0f || BottomRight > 0.0f; }

private:
    void Apply();
};

} // namespace CorvaneLab

/*
 * Computes how many output pixels one canvas unit covers and converts between window points,
 * pixels and canvas units. Changes to the reference, match, mode or screen go through ApplySize,
 * which derives _scaleFactor, resizes the canvas rectangle and touches UiRevision. Size and the
 * conversions read that cached factor, so a new input must be followed by ApplySize. The static
 * searches walk parent links to find outermost canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

void Canvas::SetReferenceResolution(Vec2 resolution) {
    // The floor of 1 keeps the divisions and logarithms in ApplySize finite.
    _referenceResolution = {std::max(resolution.X, 1.0f), std::max(resolution.Y, 1.0f)};
    ApplySize();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0f, 1.0f);
    ApplySize();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    _scaleMode = mode;
    ApplySize();
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    UiRevision::Touch();
}

void Canvas::SetBackground(const Color& colour) {
    _background = colour;
    UiRevision::Touch();
}

void Canvas::SetScreen(Vec2 windowSize, Vec2 pixelSize) {
    // An empty window size is ignored and the last one kept, since ScreenToWorld divides by it. An
    // empty pixel size falls back to one pixel per window point.
    if (windowSize.X <= 0 || windowSize.Y <= 0) return;
    if (pixelSize.X <= 0 || pixelSize.Y <= 0) pixelSize = windowSize;
    // The rectangle is compared too, so a size changed from elsewhere is restored even when the
    // screen is the same.
    if (windowSize == _windowSize && pixelSize == _pixelSize && GetRectTransform() &&
        GetRectTransform()->SizeDelta() == Size()) {
        return;
    }
    _windowSize = windowSize;
    _pixelSize = pixelSize;
    ApplySize();
}

void Canvas::ApplySize() {
    // Logarithms make doubling and halving cancel out in the blend. With 3840x1080 pixels and a
    // 1920x1080 reference they are 1 and 0; match 0.5 gives 2^0.5, about 1.414, Expand gives 1 and
    // Shrink gives 2.
    const float logWidth = std::log2(_pixelSize.X / _referenceResolution.X);
    const float logHeight = std::log2(_pixelSize.Y / _referenceResolution.Y);
    switch (_scaleMode) {
        case CanvasScaleMode::Expand:
            _scaleFactor = std::exp2(std::min(logWidth, logHeight));
            break;
        case CanvasScaleMode::Shrink:
            _scaleFactor = std::exp2(std::max(logWidth, logHeight));
            break;
        default:
            _scaleFactor = std::exp2(Math::Lerp(logWidth, logHeight, _match));
            break;
    }
    if (RectTransform* rt = GetRectTransform()) {
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta(Size());
    }
    UiRevision::Touch();
}

Vec2 Canvas::Size() const { return {_pixelSize.X / _scaleFactor, _pixelSize.Y / _scaleFactor}; }

Affine2D Canvas::WorldToPixels() const {
    // The negative y scale turns y up into y down, and the translation puts the world origin at
    // the centre of the output.
    return Affine2D{_scaleFactor, 0, 0, -_scaleFactor, _pixelSize.X * 0.5f, _pixelSize.Y * 0.5f};
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    const float toPixelX = _pixelSize.X / _windowSize.X;
    const float toPixelY = _pixelSize.Y / _windowSize.Y;
    const Vec2 pixel{screen.X * toPixelX, screen.Y * toPixelY};
    return {(pixel.X - _pixelSize.X * 0.5f) / _scaleFactor, (_pixelSize.Y * 0.5f - pixel.Y) / _scaleFactor};
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    const Vec2 pixel{_pixelSize.X * 0.5f + world.X * _scaleFactor, _pixelSize.Y * 0.5f - world.Y * _scaleFactor};
    return {pixel.X * _windowSize.X / _pixelSize.X, pixel.Y * _windowSize.Y / _pixelSize.Y};
}

RectTransform* Canvas::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::Awake() {
    if (GetObject() && !GetRectTransform()) GetObject()->AddComponent<RectTransform>();
    ApplySize();
}

Canvas* Canvas::Of(const Object* object) {
    Canvas* found = nullptr;
    for (const Object* o = object; o; o = o->Parent()) {
        // The walk goes on after a match, so the outermost canvas wins, the object's own included.
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
        if (!c->Enabled()) continue;
        const Object* parent = c->GetObject()->Parent();
        if (parent && Canvas::Of(parent)) continue;
        roots.push_back(c);
    }
    // A stable sort keeps canvases of equal order in the sequence the scene search returned them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return roots;
}

} // namespace Engine

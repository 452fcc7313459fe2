#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"

namespace Engine {

class RectTransform;
class Scene;

// The root of a UI tree. Its rectangle is the reference resolution scaled to the screen: with
// MatchWidthOrHeight 0 the width decides the scale, with 1 the height, in between a logarithmic blend;
// Expand keeps the whole reference visible on any aspect. The scale is computed from the
// drawable size in pixels, so high-DPI screens get sharp pictures at the same layout.
enum class CanvasScaleMode : int {
    // Blend between matching the width and matching the height (MatchWidthOrHeight).
    MatchWidthOrHeight = 0,
    // The whole reference resolution stays visible; the canvas grows along the longer side.
    Expand = 1,
    // The canvas never exceeds the reference resolution; the layout is cropped along one side.
    Shrink = 2,
};

class Canvas : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode);
    // Canvases draw in ascending order; input tries the highest first.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);
    // Clear colour drawn before the lowest canvas (its alpha 0: nothing is cleared by this canvas).
    Color Background() const { return _background; }
    void SetBackground(const Color& colour);

    // The screen: window size in logical pixels (input) and drawable size in pixels (drawing).
    void SetScreen(Vec2 windowSize, Vec2 pixelSize);
    Vec2 WindowSize() const { return _windowSize; }
    Vec2 PixelSize() const { return _pixelSize; }
    // Output pixels per canvas unit.
    float ScaleFactor() const { return _scaleFactor; }
    // The canvas size in canvas units.
    Vec2 Size() const;

    // Canvas world space (units, y up, centre origin) to output pixels (y down).
    Affine2D WorldToPixels() const;
    // Window points (logical pixels, y down) to canvas world space and back.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;

    RectTransform* GetRectTransform() const;
    void Awake() override;

    // The canvas an object is drawn in, or null.
    static Canvas* Of(const Object* object);
    // Canvases of the scene that are roots of their trees, lowest sort order first.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

private:
    void ApplySize();

    Vec2 _referenceResolution{1920.0f, 1080.0f};
    float _match = 0.5f;
    CanvasScaleMode _scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    int _sortOrder = 0;
    Color _background = Color::Clear();
    Vec2 _windowSize{1920.0f, 1080.0f};
    Vec2 _pixelSize{1920.0f, 1080.0f};
    float _scaleFactor = 1.0f;
};

} // namespace Engine

#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Backend.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/SoftwareTarget.h"

namespace Engine {

// Draws the scene's UI with SDL's software renderer into memory: no display needed, and the same
// frame every time. Any frame can be read back or saved as PNG.
class HeadlessRenderer : public IRenderer {
public:
    // The screen as the UI sees it: window size in points and pixels per point (2 = a high-DPI screen).
    explicit HeadlessRenderer(int width = 1920, int height = 1080, float pixelsPerPoint = 1.0f);

    bool IsValid() const { return _target.IsValid(); }
    void Render(Scene& scene) override;
    bool NeedsRedraw() const override;
    void OnResize(int width, int height) override;

    // The last drawn frame.
    Bitmap Capture() const;
    bool SaveFrame(const std::string& path, std::string* error = nullptr) const;
    Vec2 WindowSize() const { return _windowSize; }
    std::int64_t FramesDrawn() const { return _framesDrawn; }
    RenderContext& Context() { return _target.Context(); }

private:
    SoftwareTarget _target;
    CanvasPainter _painter;
    Vec2 _windowSize;
    float _pixelsPerPoint;
    Scene* _lastScene = nullptr;
    std::uint64_t _drawnRevision = 0;
    std::uint64_t _drawnSignature = 0;
    bool _forceRedraw = true;
    std::int64_t _framesDrawn = 0;
};

} // namespace Engine

/*
 * Draws a scene into an in-memory target and remembers what the frame was drawn from, so an
 * unchanged scene need not be drawn again. Render stores the scene, the UI revision and a
 * structure signature; NeedsRedraw compares them with the current ones, and OnResize forces a
 * redraw.
 */
#include "engine/render/HeadlessRenderer.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

HeadlessRenderer::HeadlessRenderer(int width, int height, float pixelsPerPoint)
    : _target(static_cast<int>(std::lround(width * pixelsPerPoint)), static_cast<int>(std::lround(height * pixelsPerPoint))),
      _windowSize{static_cast<float>(width), static_cast<float>(height)},
      _pixelsPerPoint(pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f) {}

void HeadlessRenderer::Render(Scene& scene) {
    if (!_target.IsValid()) return;
    UiRevision::SetDrawing(true);
    _painter.Paint(_target.Context(), scene, _windowSize);
    UiRevision::SetDrawing(false);
    _lastScene = &scene;
    // Read after painting, so a revision change made during the paint counts as already drawn.
    _drawnRevision = UiRevision::Current();
    _drawnSignature = CanvasPainter::StructureSignature(scene, _windowSize);
    _forceRedraw = false;
    ++_framesDrawn;
}

bool HeadlessRenderer::NeedsRedraw() const {
    if (_forceRedraw || !_lastScene || _drawnRevision != UiRevision::Current()) return true;
    Scene* active = Scene::Active();
    // _lastScene is non-null here, so a null active scene returns too and is not dereferenced
    // below.
    if (active != _lastScene) return true;
    return CanvasPainter::StructureSignature(*active, _windowSize) != _drawnSignature;
}

void HeadlessRenderer::OnResize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    _windowSize = {static_cast<float>(width), static_cast<float>(height)};
    // Halves round away from zero: 101 points at 1.5 pixels per point make 152 pixels.
    _target.Resize(static_cast<int>(std::lround(width * _pixelsPerPoint)),
                   static_cast<int>(std::lround(height * _pixelsPerPoint)));
    _forceRedraw = true;
}

Bitmap HeadlessRenderer::Capture() const { return const_cast<SoftwareTarget&>(_target).Context().ReadPixels(); }

bool HeadlessRenderer::SaveFrame(const std::string& path, std::string* error) const {
    return RenderContext::SavePng(Capture(), path, error);
}

} // namespace Engine

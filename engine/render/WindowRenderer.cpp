#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/render/DamageRegion.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

std::unique_ptr<WindowRenderer> WindowRenderer::Create(SDL_Window* window, std::string& error, bool vsync,
                                                       bool partialFrames) {
    if (!window) {
        error = "no window";
        return nullptr;
    }
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    bool accelerated = true;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!renderer) {
        accelerated = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer, accelerated, partialFrames));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool accelerated, bool partialFrames)
    : _window(window), _renderer(renderer), _context(std::make_unique<RenderContext>(renderer)), _accelerated(accelerated) {
    // Drawing only what changed needs a kept picture to draw into; with SDL's software renderer the
    // full frame is drawn as before.
    _partialFrames = partialFrames && accelerated && SDL_RenderTargetSupported(renderer);
}

WindowRenderer::~WindowRenderer() {
    if (_canvas) SDL_DestroyTexture(_canvas);
    _context.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

std::string WindowRenderer::RendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && info.name) return info.name;
    return "unknown";
}

Vec2 WindowRenderer::CurrentWindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void WindowRenderer::Render(Scene& scene) {
    const Vec2 windowSize = CurrentWindowSize();
    UiRevision::SetDrawing(true);
    if (_partialFrames) PaintChanges(scene, windowSize);
    else _painter.Paint(*_context, scene, windowSize);
    UiRevision::SetDrawing(false);
    if (_captureNext) {
        _capture = _context->ReadPixels();
        _captureNext = false;
    }
    SDL_RenderPresent(_renderer);
    _lastScene = &scene;
    _drawnRevision = UiRevision::Current();
    _drawnSignature = CanvasPainter::StructureSignature(scene, windowSize);
    _forceRedraw = false;
    ++_framesDrawn;
}

bool WindowRenderer::NeedsRedraw() const {
    if (_forceRedraw || _captureNext || !_lastScene || _drawnRevision != UiRevision::Current()) return true;
    Scene* active = Scene::Active();
    if (active != _lastScene) return true;
    return CanvasPainter::StructureSignature(*active, CurrentWindowSize()) != _drawnSignature;
}

void WindowRenderer::OnResize(int /*width*/, int /*height*/) { _forceRedraw = true; }

void WindowRenderer::PaintChanges(Scene& scene, Vec2 windowSize) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    bool whole = _canvasWidth != w || _canvasHeight != h || !_canvas;
    if (whole) {
        if (_canvas) SDL_DestroyTexture(_canvas);
        _canvas = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        _canvasWidth = w;
        _canvasHeight = h;
        if (!_canvas) {
            // No kept picture after all: draw whole frames from now on.
            _partialFrames = false;
            _painter.Paint(*_context, scene, windowSize);
            return;
        }
        SDL_SetTextureBlendMode(_canvas, SDL_BLENDMODE_NONE);
    }
    _context->BeginRecording();
    _painter.Paint(*_context, scene, windowSize);
    _context->EndRecording();
    bool full = false;
    std::vector<SDL_Rect> rects = DamageRegion::Between(*_context, w, h, full);
    if (whole) rects = {SDL_Rect{0, 0, w, h}};
    SDL_SetRenderTarget(_renderer, _canvas);
    for (const SDL_Rect& rect : rects) _context->Replay(rect);
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _canvas, nullptr, nullptr);
    _context->ReleaseRecordedFrame();
    _lastDamage = rects;
    if (SDL_getenv("GIN_DAMAGE_LOG")) {
        long long area = 0;
        for (const SDL_Rect& r : rects) area += static_cast<long long>(r.w) * r.h;
        SDL_Log("frame %lld: %zu commands, %zu rects, %.1f %% redrawn%s", static_cast<long long>(_framesDrawn),
                _context->RecordedCount(), rects.size(), 100.0 * area / (static_cast<double>(w) * h), full ? " (full)" : "");
    }
}

} // namespace Engine

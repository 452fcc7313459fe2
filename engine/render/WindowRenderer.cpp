#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

std::unique_ptr<WindowRenderer> WindowRenderer::Create(SDL_Window* window, std::string& error, bool vsync) {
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
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer, accelerated));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool accelerated)
    : _window(window), _renderer(renderer), _context(std::make_unique<RenderContext>(renderer)), _accelerated(accelerated) {}

WindowRenderer::~WindowRenderer() {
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
    _painter.Paint(*_context, scene, windowSize);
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

} // namespace Engine

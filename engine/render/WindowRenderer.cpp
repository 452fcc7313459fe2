#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Backdrop.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/PartialFrame.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

namespace {

// Whether the accelerated renderer is a GL that rasterises on the processor (Mesa's llvmpipe and
// friends, as on a desktop without a GPU driver or under Xvfb).
bool IsSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01); // GL_RENDERER
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("Software Rasterizer") != std::string::npos || text.find("swrast") != std::string::npos;
}

// Whether the system offers programs a GPU at all (the device nodes Mesa opens). Without one GL can
// only rasterise on the processor, and creating it merely to find that out loads LLVM (about 26 MB
// that stay resident), starts a thread per core and delays the first frame.
bool MayHaveGpu() {
#ifdef __linux__
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return true; // the user chose; let SDL have its way
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// SDL's software renderer straight on the window's own X picture (not SDL's stand-in that draws it
// through GL).
SDL_Renderer* SurfaceRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
}

} // namespace

std::unique_ptr<WindowRenderer> WindowRenderer::Create(SDL_Window* window, std::string& error, bool vsync,
                                                       bool partialFrames) {
    if (!window) {
        error = "no window";
        return nullptr;
    }
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!MayHaveGpu()) {
        if (SDL_Renderer* software = SurfaceRenderer(window))
            return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, software, false, partialFrames, true));
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (renderer && IsSoftwareGl(renderer)) {
        // Measured under Xvfb: a GL that rasterises on the processor redraws and sends the whole window
        // every frame; drawing only the changed parts straight into the window's own picture and sending
        // just those parts costs a fraction. A real GPU keeps GL.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        if (SDL_Renderer* software = SurfaceRenderer(window))
            return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, software, false, partialFrames, true));
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    bool accelerated = false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer, accelerated, partialFrames, false));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool accelerated, bool partialFrames,
                               bool onSurface)
    : _window(window), _renderer(renderer), _context(std::make_unique<RenderContext>(renderer)), _accelerated(accelerated),
      _onSurface(onSurface) {
    // Drawing only what changed needs a kept picture: the window's own surface, or a target texture.
    _partialFrames = partialFrames && (onSurface || (accelerated && SDL_RenderTargetSupported(renderer)));
    _context->SetCutRoundedCopies(onSurface);
    // The renderer was made for the window's surface of now.
    if (onSurface)
        if (SDL_Surface* surface = SDL_GetWindowSurface(window))
            _surface = {surface, surface->pixels, surface->w, surface->h};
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
    const bool picturesOnly = PaintPictureChanges(scene, windowSize);
    if (picturesOnly) ++_pictureFrames;
    else if (_partialFrames || _onSurface) PaintChanges(scene, windowSize);
    else _painter.Paint(*_context, scene, windowSize);
    UiRevision::SetDrawing(false);
    if (_captureNext) {
        _capture = _context->ReadPixels();
        _captureNext = false;
    }
    if (_onSurface) {
        // Only the redrawn parts go to the screen.
        if (!_lastDamage.empty())
            SDL_UpdateWindowSurfaceRects(_window, _lastDamage.data(), static_cast<int>(_lastDamage.size()));
    } else {
        SDL_RenderPresent(_renderer);
    }
    _lastScene = &scene;
    _drawnRevision = UiRevision::Current();
    if (!picturesOnly) _drawnSignature = CanvasPainter::StructureSignature(scene, windowSize);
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

bool WindowRenderer::PaintPictureChanges(Scene& scene, Vec2 windowSize) {
    if (!_partialFrames || _forceRedraw || _lastScene != &scene) return false;
    int w = 0, h = 0;
    if (_onSurface) {
        SDL_Surface* surface = SDL_GetWindowSurface(_window);
        if (!surface || !_surface.Is(surface)) return false;
        w = surface->w;
        h = surface->h;
    } else {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        if (!_canvas || w != _canvasWidth || h != _canvasHeight) return false;
    }
    if (!UiRevision::PicturesChangedSince(_drawnRevision, _changedPictures)) return false;
    if (CanvasPainter::StructureSignature(scene, windowSize) != _drawnSignature) return false;
    // Drawing from the kept commands needs every picture they name (a trim may have let one go).
    if (!_context->RecordedTexturesHeld()) return false;
    std::vector<SDL_Rect> damage;
    std::size_t firstCommand = 0;
    if (!_painter.RepaintPictures(*_context, _changedPictures, damage, firstCommand)) return false;
    const std::size_t ownPlaces = damage.size();
    DamageRegion::AddRepaintedPlaces(*_context, damage);
    // A picture repainted in place (the shade's) may lie under the changed one: what is kept under it
    // would be out of date.
    const bool onlyOwnPlaces = damage.size() == ownPlaces;
    const SDL_Rect screen{0, 0, w, h};
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& r : damage) {
        SDL_Rect inside;
        if (r.w > 0 && r.h > 0 && SDL_IntersectRect(&r, &screen, &inside)) rects.push_back(inside);
    }
    DamageRegion::Merge(rects, DamageRegion::MaxRects);
    if (!_onSurface) SDL_SetRenderTarget(_renderer, _canvas);
    if (_onSurface) {
        // The layer a kept picture lies under, found as the backdrop finds it.
        const std::optional<std::size_t> layer = _backdrop.KeptLayer() ? Backdrop::LayerOf(*_context, w, h) : std::nullopt;
        if (onlyOwnPlaces && _changedPictures.size() == 1 && rects.size() == 1 && layer == _backdrop.KeptLayer()) {
            ReplayOverKeptUnder(_changedPictures.front(), rects.front(), firstCommand, layer, w, h);
        } else {
            // Other commands changed than those of one picture: what lies under a picture may differ now.
            _under.Valid = false;
            // The patched commands may lie under a kept layer's picture: it is drawn anew there too.
            rects = _backdrop.PaintPatched(*_context, w, h, std::move(rects));
        }
        SDL_RenderFlush(_renderer);
    } else {
        for (const SDL_Rect& rect : rects) _context->Replay(rect);
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _canvas, nullptr, nullptr);
    }
    _context->TrimAfterPatch();
    _lastDamage = rects;
    return true;
}

void WindowRenderer::ReplayOverKeptUnder(const void* graphic, const SDL_Rect& rect, std::size_t firstCommand,
                                         std::optional<std::size_t> layer, int outputWidth, int outputHeight) {
    SDL_Surface* surface = _surface.Surface;
    const bool sameUnder = _under.Valid && _under.Graphic == graphic && _under.FirstCommand == firstCommand &&
                           SDL_RectEquals(&_under.Place, &rect);
    const int bytes = surface ? surface->format->BytesPerPixel : 0;
    if (!surface || bytes != 4 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > surface->w || rect.y + rect.h > surface->h) {
        _under.Valid = false;
        _backdrop.PaintPatched(*_context, outputWidth, outputHeight, {rect});
        return;
    }
    const auto rowOf = [surface, &rect](int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(rect.y + y) * surface->pitch) + rect.x;
    };
    const std::size_t width = static_cast<std::size_t>(rect.w);
    SDL_RenderFlush(_renderer);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (sameUnder) {
        for (int y = 0; y < rect.h; ++y)
            std::memcpy(rowOf(y), _under.Pixels.data() + static_cast<std::size_t>(y) * width, width * 4);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!sameUnder) {
        _context->Replay(rect, 0, firstCommand);
        SDL_RenderFlush(_renderer);
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        _under.Pixels.resize(width * static_cast<std::size_t>(rect.h));
        for (int y = 0; y < rect.h; ++y)
            std::memcpy(_under.Pixels.data() + static_cast<std::size_t>(y) * width, rowOf(y), width * 4);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        _under.Valid = true;
        _under.Graphic = graphic;
        _under.FirstCommand = firstCommand;
        _under.Place = rect;
    }
    if (layer && firstCommand <= *layer) {
        // The picture lies under the layer: what the place shows under the layer is kept anew.
        _context->Replay(rect, firstCommand, *layer);
        SDL_RenderFlush(_renderer);
        _backdrop.KeepPatchedPlace(*_context, outputWidth, outputHeight, rect, *layer);
        _context->Replay(rect, *layer);
        return;
    }
    _context->Replay(rect, firstCommand);
}

void WindowRenderer::PaintChanges(Scene& scene, Vec2 windowSize) {
    _under.Valid = false;
    int w = 0, h = 0;
    bool whole = false;
    if (_onSurface) {
        // A resized window has a new surface: draw on it anew (textures belong to the old renderer).
        SDL_Surface* surface = SDL_GetWindowSurface(_window);
        if (!surface) return;
        if (!_surface.Is(surface)) {
            // The software renderer keeps the old surface's size as its viewport: a new one is made.
            if (_surface.Surface) {
                _context.reset();
                SDL_DestroyRenderer(_renderer);
                _renderer = SDL_CreateSoftwareRenderer(surface);
                _context = std::make_unique<RenderContext>(_renderer);
                _context->SetCutRoundedCopies(true);
            }
            _surface = {surface, surface->pixels, surface->w, surface->h};
            whole = true;
        }
        _context->SetTargetSurface(surface);
        w = surface->w;
        h = surface->h;
    } else {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        whole = _canvasWidth != w || _canvasHeight != h || !_canvas;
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
    }
    whole = whole || _forceRedraw || !_partialFrames;
    if (!_onSurface) SDL_SetRenderTarget(_renderer, _canvas);
    std::vector<SDL_Rect> rects =
        PaintPartialFrame(_painter, *_context, scene, windowSize, w, h, whole, _onSurface ? &_backdrop : nullptr);
    if (_onSurface) {
        SDL_RenderFlush(_renderer);
    } else {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _canvas, nullptr, nullptr);
    }
    _context->ReleaseRecordedFrame();
    _lastDamage = rects;
}

} // namespace Engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Backend.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/RenderContext.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

// Draws the scene's UI into an SDL window: an accelerated renderer with vsync when there is one, SDL's
// software renderer otherwise. Draws only when something changed (the App asks, or a UI revision,
// active flag or the window size changed), so an idle table costs no CPU.
class WindowRenderer : public IRenderer {
public:
    // Null with the reason in error when no renderer can be made for the window.
    static std::unique_ptr<WindowRenderer> Create(SDL_Window* window, std::string& error, bool vsync = true);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    void Render(Scene& scene) override;
    bool NeedsRedraw() const override;
    void OnResize(int width, int height) override;

    bool IsAccelerated() const { return _accelerated; }
    std::string RendererName() const;
    // The next frame is also kept (read back before it is presented).
    void CaptureNextFrame() { _captureNext = true; }
    const Bitmap& LastCapture() const { return _capture; }
    std::int64_t FramesDrawn() const { return _framesDrawn; }
    RenderContext& Context() { return *_context; }

private:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool accelerated);
    Vec2 CurrentWindowSize() const;

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    std::unique_ptr<RenderContext> _context;
    CanvasPainter _painter;
    bool _accelerated;
    bool _forceRedraw = true;
    bool _captureNext = false;
    Bitmap _capture;
    Scene* _lastScene = nullptr;
    std::uint64_t _drawnRevision = 0;
    std::uint64_t _drawnSignature = 0;
    std::int64_t _framesDrawn = 0;
};

} // namespace Engine

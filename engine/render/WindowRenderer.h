#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Backend.h"
#include "engine/render/Backdrop.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/RenderContext.h"

#include <vector>

#include <SDL.h>


namespace Engine {

// Draws the scene's UI into an SDL window: an accelerated renderer with vsync when there is a GPU,
// else SDL's software renderer straight into the window's surface, sending only what changed. Draws only when something changed (the App asks, or a UI revision,
// active flag or the window size changed), so an idle table costs no CPU.
class WindowRenderer : public IRenderer {
public:
    // Null with the reason in error when no renderer can be made for the window.
    // With `partialFrames`, an accelerated renderer redraws only what changed since the last frame into
    // a kept picture (the same pixels as a whole frame, at a fraction of the fill).
    static std::unique_ptr<WindowRenderer> Create(SDL_Window* window, std::string& error, bool vsync = true,
                                                  bool partialFrames = true);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    void Render(Scene& scene) override;
    bool NeedsRedraw() const override;
    void OnResize(int width, int height) override;
    void OnExposed() override { _forceRedraw = true; }

    bool IsAccelerated() const { return _accelerated; }
    std::string RendererName() const;
    // The next frame is also kept (read back before it is presented).
    void CaptureNextFrame() { _captureNext = true; }
    const Bitmap& LastCapture() const { return _capture; }
    std::int64_t FramesDrawn() const { return _framesDrawn; }
    RenderContext& Context() { return *_context; }
    // Whether frames redraw only what changed (into a kept picture), and what the last frame redrew.
    bool DrawsPartialFrames() const { return _partialFrames; }
    const std::vector<SDL_Rect>& LastDamage() const { return _lastDamage; }
    // Frames drawn over the picture kept under a full-window layer (drawing into the window's surface).
    std::size_t FramesOverBackdrop() const { return _backdrop.FramesOverIt(); }
    // Frames in which only some pictures changed, drawn by painting those graphics alone again
    // (the rest of the frame was not recorded anew).
    std::int64_t PictureFramesDrawn() const { return _pictureFrames; }
    // Whether frames are drawn straight on the window's own surface (SDL's software renderer).
    bool DrawsOnWindowSurface() const { return _onSurface; }

private:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool accelerated, bool partialFrames, bool onSurface);
    Vec2 CurrentWindowSize() const;
    // Records the frame, then redraws into the kept picture only where it differs from the last one.
    void PaintChanges(Scene& scene, Vec2 windowSize);
    // When only pictures changed since the last frame (an animated sprite's next frame): repaints
    // those graphics into the kept commands and redraws their old and new places only. False when
    // the frame must be recorded anew.
    bool PaintPictureChanges(Scene& scene, Vec2 windowSize);
    // Redraws a changed picture's place on the window's surface: what lies under the picture is
    // copied from the last time (drawn and kept on the first), then the picture and what lies over it.
    // Under a kept layer (the backdrop's, at `layer`) the place's picture under the layer is kept anew
    // on the way.
    void ReplayOverKeptUnder(const void* graphic, const SDL_Rect& rect, std::size_t firstCommand,
                             std::optional<std::size_t> layer, int width, int height);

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
    bool _partialFrames = false;
    bool _onSurface = false;          // a software renderer drawing into the window's own surface
    // The window surface drawn on last. SDL frees a resized window's surface and makes a new one,
    // often at the same address: its size and pixels tell the new one apart.
    struct SurfaceSeen {
        SDL_Surface* Surface = nullptr;
        void* Pixels = nullptr;
        int Width = 0;
        int Height = 0;
        bool Is(const SDL_Surface* surface) const {
            return surface == Surface && surface->pixels == Pixels && surface->w == Width && surface->h == Height;
        }
    };
    SurfaceSeen _surface;
    SDL_Texture* _canvas = nullptr;
    int _canvasWidth = 0;
    int _canvasHeight = 0;
    std::vector<SDL_Rect> _lastDamage;
    Backdrop _backdrop;
    std::vector<const void*> _changedPictures;
    // The pixels under one animated picture (its place, drawn by the commands before its own), while
    // the frame's other commands stay as they are.
    struct KeptUnder {
        bool Valid = false;
        const void* Graphic = nullptr;
        std::size_t FirstCommand = 0;
        SDL_Rect Place{};
        std::vector<std::uint32_t> Pixels;
    };
    KeptUnder _under;
    std::int64_t _pictureFrames = 0;
};

} // namespace Engine

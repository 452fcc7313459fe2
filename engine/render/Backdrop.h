#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/RenderContext.h"

namespace Engine {

// The picture under the topmost translucent layer that covers the whole output (the shade over the
// table, a dimming with a hole, a popup's veil), kept while that layer is shown. A frame in which the layer fades, or what
// lies over it changes, restores this picture where it must redraw and draws only the layer and what
// is above it; what changed under the layer is drawn into the kept picture first. For a renderer
// that draws into a picture of its own (the context's target surface); the pixels are those of
// drawing every command.
class Backdrop {
public:
    // The index of the layer's command in the frame recorded last, if it has one.
    static std::optional<std::size_t> LayerOf(const RenderContext& context, int width, int height);

    // Draws the recorded frame where it differs from the one before (`rects`, or everything when
    // `whole`) into the context's target surface; returns the rectangles drawn.
    std::vector<SDL_Rect> Paint(RenderContext& context, int width, int height, std::vector<SDL_Rect> rects, bool whole);
    // The same for a frame whose commands were patched in place (some pictures changed, `rects` their
    // places): what lies under the layer there is drawn into the kept picture too.
    std::vector<SDL_Rect> PaintPatched(RenderContext& context, int width, int height, std::vector<SDL_Rect> rects);

    // For a frame patched in place whose one changed place the caller has drawn up to the layer
    // (`layer`, as LayerOf tells): keeps what the target surface shows there as the picture under the
    // layer. False when a kept picture cannot be used (then none is kept any more).
    bool KeepPatchedPlace(const RenderContext& context, int width, int height, const SDL_Rect& rect, std::size_t layer);
    // The index of the layer whose picture under it is kept, if one is.
    std::optional<std::size_t> KeptLayer() const { return _layer; }
    // Frames drawn over the kept picture so far, and its size now.
    std::size_t FramesOverIt() const { return _framesOver; }
    std::size_t Bytes() const { return _pixels.size() * sizeof(std::uint32_t); }

private:
    bool Usable(const RenderContext& context, int width, int height) const;
    void Release();
    void Keep(const SDL_Surface& surface, const SDL_Rect& rect);
    void Restore(SDL_Surface& surface, const SDL_Rect& rect) const;

    std::vector<std::uint32_t> _pixels;
    int _width = 0;
    int _height = 0;
    std::optional<std::size_t> _layer; // the layer's index in the frame the picture was kept for
    std::size_t _framesOver = 0;
};

} // namespace Engine

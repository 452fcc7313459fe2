#include "engine/render/Backdrop.h"

#include <algorithm>
#include <cstring>

#include "engine/render/DamageRegion.h"

namespace Engine {

namespace {

bool Covers(const SDL_Rect& r, int width, int height) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= width && r.y + r.h >= height; }

} // namespace

std::optional<std::size_t> Backdrop::LayerOf(const RenderContext& context, int width, int height) {
    const auto& commands = context.Recorded();
    // Not the first two (the background and the felt): nothing would be saved.
    for (std::size_t i = context.RecordedCount(); i-- > 2;) {
        const RenderContext::Command& command = commands[i];
        if (!Covers(command.Bounds, width, height)) continue;
        if (command.Type == RenderContext::Command::Kind::Clear) return std::nullopt;
        // An opaque layer hides all below it: keeping that is of no use.
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        if (command.Texture) SDL_GetTextureBlendMode(command.Texture, &mode);
        bool opaque = mode == SDL_BLENDMODE_NONE;
        if (command.Type == RenderContext::Command::Kind::Copy) {
            opaque = opaque && command.Texture && command.Tint.A >= 1.0f;
        } else {
            // A shape (a dimming with a hole cut in it) shows what is under it where it is not opaque.
            for (const SDL_Vertex& v : command.Shape.Vertices) opaque = opaque && v.color.a == 255;
        }
        if (opaque) return std::nullopt;
        return i;
    }
    return std::nullopt;
}

void Backdrop::Release() {
    std::vector<std::uint32_t>().swap(_pixels);
    _width = _height = 0;
    _layer.reset();
}

void Backdrop::Keep(const SDL_Surface& surface, const SDL_Rect& rect) {
    const auto* from = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        std::memcpy(&_pixels[static_cast<std::size_t>(y) * _width + rect.x], from + static_cast<std::ptrdiff_t>(y) * surface.pitch + rect.x * 4,
                    static_cast<std::size_t>(rect.w) * 4);
}

void Backdrop::Restore(SDL_Surface& surface, const SDL_Rect& rect) const {
    auto* to = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * surface.pitch + rect.x * 4, &_pixels[static_cast<std::size_t>(y) * _width + rect.x],
                    static_cast<std::size_t>(rect.w) * 4);
}

bool Backdrop::Usable(const RenderContext& context, int width, int height) const {
    const SDL_Surface* surface = context.TargetSurface();
    return surface && !SDL_MUSTLOCK(surface) && surface->w == width && surface->h == height && surface->format->BytesPerPixel == 4;
}

bool Backdrop::KeepPatchedPlace(const RenderContext& context, int width, int height, const SDL_Rect& rect, std::size_t layer) {
    if (!_layer || !Usable(context, width, height) || _width != width || _height != height) {
        Release();
        return false;
    }
    Keep(*context.TargetSurface(), rect);
    _layer = layer;
    ++_framesOver;
    return true;
}

std::vector<SDL_Rect> Backdrop::PaintPatched(RenderContext& context, int width, int height, std::vector<SDL_Rect> rects) {
    const std::optional<std::size_t> layer = _layer ? LayerOf(context, width, height) : std::nullopt;
    if (!layer || !Usable(context, width, height) || _width != width || _height != height) {
        Release();
        for (const SDL_Rect& rect : rects) context.Replay(rect);
        return rects;
    }
    // One rectangle after the other (each starts with the background), so overlaps draw right.
    for (const SDL_Rect& rect : rects) {
        context.Replay(rect, 0, *layer);
        SDL_RenderFlush(context.Renderer());
        Keep(*context.TargetSurface(), rect);
        context.Replay(rect, *layer, context.RecordedCount());
        SDL_RenderFlush(context.Renderer());
    }
    _layer = layer;
    ++_framesOver;
    return rects;
}

std::vector<SDL_Rect> Backdrop::Paint(RenderContext& context, int width, int height, std::vector<SDL_Rect> rects, bool whole) {
    const SDL_Rect screen{0, 0, width, height};
    SDL_Surface* surface = context.TargetSurface();
    const std::optional<std::size_t> layer = LayerOf(context, width, height);
    if (!layer || !Usable(context, width, height)) {
        Release();
        if (whole) rects = {screen};
        for (const SDL_Rect& rect : rects) context.Replay(rect);
        return rects;
    }
    const std::size_t end = context.RecordedCount();
    if (!whole && _layer && _width == width && _height == height) {
        // What changed under the layer, drawn into the kept picture.
        bool full = false;
        const std::vector<SDL_Rect> under = DamageRegion::Between(context, width, height, full, *layer, *_layer);
        for (const SDL_Rect& rect : under) context.Replay(rect, 0, *layer);
        SDL_RenderFlush(context.Renderer());
        for (const SDL_Rect& rect : under) Keep(*surface, rect);
        rects.insert(rects.end(), under.begin(), under.end());
        DamageRegion::Merge(rects, DamageRegion::MaxRects);
        // One rectangle after the other: where two overlap, the second starts again from the kept
        // picture instead of blending the layer twice.
        for (const SDL_Rect& rect : rects) {
            Restore(*surface, rect);
            context.Replay(rect, *layer, end);
            SDL_RenderFlush(context.Renderer());
        }
        ++_framesOver;
    } else {
        // The first frame with the layer: drawn whole, in two parts.
        _pixels.resize(static_cast<std::size_t>(width) * height);
        _width = width;
        _height = height;
        context.Replay(screen, 0, *layer);
        SDL_RenderFlush(context.Renderer());
        Keep(*surface, screen);
        context.Replay(screen, *layer, end);
        rects = {screen};
    }
    _layer = layer;
    return rects;
}

} // namespace Engine

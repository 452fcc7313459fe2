#include "engine/render/RenderContext.h"

#include <cstring>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/ExactCopy.h"
#include "engine/render/ExactTriangles.h"
#include "engine/text/FontCache.h"

namespace Engine {

namespace {
// Both limits are applied only in Evict, so a cache may grow past them during a frame and textures
// handed out earlier in that frame stay valid.
constexpr size_t kMaxSpriteTextures = 400;
constexpr size_t kMaxTextTextures = 800;
} // namespace

// A null renderer is accepted: the drawing methods then return early. Blending is the resting draw
// mode, and code that switches it off puts it back.
RenderContext::RenderContext(SDL_Renderer* renderer) : _renderer(renderer) {
    if (!_renderer) return;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Linear filtering costs a lot in software; there pictures are painted near their drawn size anyway.
    if (SDL_GetRendererInfo(_renderer, &info) == 0) _softwareRenderer = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The cached textures belong to the renderer, and SDL frees them along with it, so this object
// must be destroyed before the renderer is.
RenderContext::~RenderContext() { ClearCaches(); }

void RenderContext::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &width, &height);
}

void RenderContext::Clear(const Color& c) {
    if (!_renderer) return;
    // Clips still open are dropped, so later unmatched PopClip calls do nothing. This comes before
    // NextCommand, which would otherwise copy the top clip into the command and limit the clear to
    // it.
    _clips.clear();
    if (_recording) {
        Command& command = NextCommand(Command::Kind::Clear);
        command.Tint = c;
        int w = 0, h = 0;
        OutputSize(w, h);
        command.Bounds = SDL_Rect{0, 0, w, h};
        return;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ColorOps::ToByte(c.R), ColorOps::ToByte(c.G), ColorOps::ToByte(c.B), ColorOps::ToByte(c.A));
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

namespace {

// Returns a at t = 0 and b at t = 1, and mixes position, texture coordinate and colour alike. For
// t within 0 to 1 a channel stays in byte range: 0 and 255 at t = 0.5 give 127.5, rounded to 128.
SDL_Vertex LerpVertex(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    SDL_Vertex v;
    v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
    v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    v.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
    return v;
}

// Cuts the triangles to the rectangle (Sutherland-Hodgman), interpolating colours and texture
// coordinates. SDL 2.26's software rasteriser reads outside textures when a textured triangle with
// varying colours crosses the surface edge, so nothing may reach it partly outside.
void ClipMesh(const Mesh& in, float x0, float y0, float x1, float y1, Mesh& out) {
    // The output is emptied before the input is read, so the two must be different meshes.
    out.Clear();
    std::vector<SDL_Vertex> poly;
    std::vector<SDL_Vertex> next;
    for (size_t i = 0; i + 2 < in.Indices.size(); i += 3) {
        poly = {in.Vertices[in.Indices[i]], in.Vertices[in.Indices[i + 1]], in.Vertices[in.Indices[i + 2]]};
        for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
            // Signed distance to the current edge: zero or more means inside, so points lying
            // exactly on the edge are kept.
            auto distance = [&](const SDL_Vertex& v) {
                switch (edge) {
                    case 0: return v.position.x - x0;
                    case 1: return x1 - v.position.x;
                    case 2: return v.position.y - y0;
                    default: return y1 - v.position.y;
                }
            };
            next.clear();
            for (size_t k = 0; k < poly.size(); ++k) {
                const SDL_Vertex& a = poly[k];
                const SDL_Vertex& b = poly[(k + 1) % poly.size()];
                const float da = distance(a);
                const float db = distance(b);
                if (da >= 0.0f) next.push_back(a);
                // The two distances lie on different sides of zero, so the divisor cannot be zero.
                // With x0 = 10, a at x = 4 and b at x = 16 the distances are -6 and 6, t is -6 /
                // -12 = 0.5, and the new point lands on x = 10.
                if ((da >= 0.0f) != (db >= 0.0f)) next.push_back(LerpVertex(a, b, da / (da - db)));
            }
            poly.swap(next);
        }
        if (poly.size() < 3) continue;
        const int first = static_cast<int>(out.Vertices.size());
        out.Vertices.insert(out.Vertices.end(), poly.begin(), poly.end());
        // A triangle cut by a rectangle stays convex, so a fan from its first corner covers it:
        // five corners give the triangles (0,1,2), (0,2,3) and (0,3,4).
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            out.Indices.insert(out.Indices.end(), {first, first + static_cast<int>(k), first + static_cast<int>(k) + 1});
        }
    }
}

// Weighted mean of three corners; the weight of a is what wb and wc leave over. On the edge b-c
// that remainder can come out slightly below zero through float rounding, hence the clamp before
// the value is narrowed to a byte.
SDL_Vertex Blend(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float wb, float wc) {
    const float wa = 1.0f - wb - wc;
    auto mix = [&](Uint8 x, Uint8 y, Uint8 z) {
        return static_cast<Uint8>(std::clamp(std::lround(wa * x + wb * y + wc * z), 0L, 255L));
    };
    SDL_Vertex v;
    v.position = {wa * a.position.x + wb * b.position.x + wc * c.position.x,
                  wa * a.position.y + wb * b.position.y + wc * c.position.y};
    v.tex_coord = {wa * a.tex_coord.x + wb * b.tex_coord.x + wc * c.tex_coord.x,
                   wa * a.tex_coord.y + wb * b.tex_coord.y + wc * c.tex_coord.y};
    v.color = {mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
               mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a)};
    return v;
}

// SDL 2.26's software rasteriser multiplies a texel coordinate by the triangle's fixed-point area in
// 32 bits: large textured triangles overflow, then draw nothing or read outside the texture and crash.
// Every triangle of such a mesh is cut into the same n x n grid, so shared edges get the same points
// (no cracks) and each piece stays safely small.
bool SubdivideLargeTexturedMesh(const Mesh& in, int textureSize, Mesh& out) {
    // The cross product is twice a triangle's area; the largest one in the mesh decides the grid
    // for all of its triangles.
    double maxCross = 0.0;
    for (size_t i = 0; i + 2 < in.Indices.size(); i += 3) {
        const SDL_Vertex& a = in.Vertices[in.Indices[i]];
        const SDL_Vertex& b = in.Vertices[in.Indices[i + 1]];
        const SDL_Vertex& c = in.Vertices[in.Indices[i + 2]];
        maxCross = std::max(maxCross, std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                                static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x)));
    }
    // The larger the texture, the smaller a triangle may be. A 1000 texel side gives a limit of
    // 8000; a right triangle with legs of 400 has a cross product of 160000, so n = ceil(sqrt(20))
    // = 5 and each of the 25 pieces has 6400.
    const double limit = 8.0e6 / std::max(textureSize, 1);
    // On false the output mesh is left untouched, and the caller must go on using its own mesh.
    if (maxCross <= limit) return false;
    // Cutting into n steps per side divides the area by n * n, which is why the root is taken. The
    // cap holds the result to 4096 pieces per triangle.
    const int n = std::min(64, static_cast<int>(std::ceil(std::sqrt(maxCross / limit))));
    out.Clear();
    std::vector<int> row;
    for (size_t t = 0; t + 2 < in.Indices.size(); t += 3) {
        const SDL_Vertex& a = in.Vertices[in.Indices[t]];
        const SDL_Vertex& b = in.Vertices[in.Indices[t + 1]];
        const SDL_Vertex& c = in.Vertices[in.Indices[t + 2]];
        // Grid points (i along a-b, j along a-c), i + j <= n.
        const int base = static_cast<int>(out.Vertices.size());
        // Row j holds n + 1 - j points, so its start is the sum of the shorter and shorter rows
        // before it. For n = 3 the rows start at 0, 4, 7 and 9. The formula relies on the points
        // being added row by row, with j in the outer loop.
        auto index = [&](int i, int j) { return base + j * (n + 1) - (j * (j - 1)) / 2 + i; };
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i + j <= n; ++i) {
                out.Vertices.push_back(Blend(a, b, c, static_cast<float>(i) / n, static_cast<float>(j) / n));
            }
        }
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i + j < n; ++i) {
                // Each cell gives one triangle oriented like the original and, unless it touches
                // the long side, a second one that fills the gap. For n = 2 that is 3 + 1 = 4
                // pieces, n * n in general.
                out.Indices.insert(out.Indices.end(), {index(i, j), index(i + 1, j), index(i, j + 1)});
                if (i + j + 1 < n) out.Indices.insert(out.Indices.end(), {index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)});
            }
        }
    }
    return true;
}

} // namespace

// Cuts the mesh to what can be seen, splits it if its texture makes that necessary, then records
// or draws the result. The caller's mesh is never changed: cut and split versions live in _clipped
// and _split, which the next call overwrites.
void RenderContext::Draw(const Mesh& mesh, SDL_Texture* texture) {
    if (!_renderer || mesh.Empty() || IsClippedAway()) return;
    int w = 0;
    int h = 0;
    OutputSize(w, h);
    // The visible area is the output narrowed by the innermost clip, which already contains the
    // effect of the clips around it.
    float x0 = 0.0f, y0 = 0.0f, x1 = static_cast<float>(w), y1 = static_cast<float>(h);
    if (!_clips.empty()) {
        const SDL_Rect& c = _clips.back();
        x0 = std::max(x0, static_cast<float>(c.x));
        y0 = std::max(y0, static_cast<float>(c.y));
        x1 = std::min(x1, static_cast<float>(c.x + c.w));
        y1 = std::min(y1, static_cast<float>(c.y + c.h));
    }
    // One vertex beyond the area is enough to send the whole mesh through ClipMesh; a mesh fully
    // inside is passed on without a copy.
    bool outside = false;
    for (const SDL_Vertex& v : mesh.Vertices) {
        const bool in = v.position.x >= x0 && v.position.x <= x1 && v.position.y >= y0 && v.position.y <= y1;
        outside = outside || !in;
    }
    const Mesh* drawn = &mesh;
    // Cutting comes before splitting, so the split is judged by the visible part alone, and a huge
    // shape that shows only a corner needs few pieces.
    if (outside) {
        ClipMesh(mesh, x0, y0, x1, y1, _clipped);
        if (_clipped.Empty()) return;
        drawn = &_clipped;
    }
    if (texture) {
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (SubdivideLargeTexturedMesh(*drawn, std::max(tw, th), _split)) drawn = &_split;
    }
    if (_recording) {
        Command& command = NextCommand(Command::Kind::Geometry);
        command.Texture = texture;
        // The vertices and indices are copied because the mesh may be the caller's or one of the
        // two scratch meshes, neither of which has to last until Replay.
        command.Shape.Vertices.assign(drawn->Vertices.begin(), drawn->Vertices.end());
        command.Shape.Indices.assign(drawn->Indices.begin(), drawn->Indices.end());
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (const SDL_Vertex& v : drawn->Vertices) {
            minX = std::min(minX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, v.position.y);
        }
        // One spare pixel on each side covers whatever the rasteriser touches by rounding. An
        // extent from 10.3 to 20.5 gives a start of 9 and a width of 22 - 9 = 13, that is pixels 9
        // to 21.
        const int bx = static_cast<int>(std::floor(minX)) - 1, by = static_cast<int>(std::floor(minY)) - 1;
        SDL_Rect bounds{bx, by, static_cast<int>(std::ceil(maxX)) + 1 - bx, static_cast<int>(std::ceil(maxY)) + 1 - by};
        // Bounds are kept inside the clip. An empty rectangle marks a command that shows nothing:
        // it stays in the list for comparison, but Replay passes over it.
        if (command.Clipped && !SDL_IntersectRect(&bounds, &command.Clip, &command.Bounds)) command.Bounds = {0, 0, 0, 0};
        else if (!command.Clipped) command.Bounds = bounds;
        return;
    }
    ExecuteGeometry(texture, *drawn);
}

// Draws at once, for both Draw and Replay. It changes the blend mode of the renderer or of the
// texture only for the duration of the call.
void RenderContext::ExecuteGeometry(SDL_Texture* texture, const Mesh& mesh) {
    const Mesh* drawn = &mesh;
    // Opaque shapes need no blending, which is much faster in the software rasteriser.
    bool opaque = true;
    for (size_t i = 0; opaque && i < drawn->Vertices.size(); ++i) opaque = drawn->Vertices[i].color.a == 255;
    SDL_BlendMode textureMode = SDL_BLENDMODE_BLEND;
    if (texture) SDL_GetTextureBlendMode(texture, &textureMode);
    // Shapes without a texture follow the renderer's blend mode, textured ones that of the
    // texture. Either must be set before the exact drawing is tried, because that path reads the
    // mode back from SDL to choose how to paint.
    if (!texture && opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // Soft edges and fades of an opaque picture still need blending.
    if (texture && textureMode == SDL_BLENDMODE_NONE && !opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const bool exact = texture ? DrawTrianglesExactly(texture, *drawn) : FillTrianglesExactly(*drawn);
    // False means that nothing has been painted yet, so SDL can take the whole mesh without
    // drawing any part twice.
    if (!exact) {
        SDL_RenderGeometry(_renderer, texture, drawn->Vertices.data(), static_cast<int>(drawn->Vertices.size()),
                           drawn->Indices.data(), static_cast<int>(drawn->Indices.size()));
    }
    // The texture is shared through the cache, so its fast opaque mode is put back for the next
    // user.
    if (texture && textureMode == SDL_BLENDMODE_NONE && !opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (!texture && opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// The target picture as the exact triangle drawing sees it; false when SDL must draw (no picture of our
// own, a scale or viewport in force). `visible` is false when the clip leaves nothing to draw.
bool RenderContext::ExactTarget(ExactTriangles::Target& target, bool& visible) const {
    SDL_Surface* surface = _targetSurface;
    // The exact path writes straight into the surface's memory, which needs a surface whose pixels
    // can be reached without locking it.
    if (!surface || !_softwareRenderer || SDL_MUSTLOCK(surface)) return false;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(_renderer, &viewport);
    // Mesh positions are taken directly as surface pixels, which holds only when nothing is scaled
    // and the viewport covers the whole surface from its origin.
    if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0 || viewport.w != surface->w ||
        viewport.h != surface->h) {
        return false;
    }
    target.Pixels = static_cast<std::uint32_t*>(surface->pixels);
    target.Pitch = surface->pitch;
    target.Width = surface->w;
    target.Height = surface->h;
    target.HasAlpha = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    target.Clip = SDL_Rect{0, 0, surface->w, surface->h};
    visible = true;
    // The clip is read from SDL and not from _clips, because Replay sets its own clip there
    // without touching the stack.
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(_renderer, &clip);
        visible = SDL_IntersectRect(&clip, &target.Clip, &target.Clip) == SDL_TRUE;
    }
    return true;
}

// A streaming texture (on this renderer the picture itself) in a format and blend mode drawn exactly;
// its size, format and mode, not yet its pixels.
bool RenderContext::QueryExactSource(SDL_Texture* texture, ExactTriangles::Texture& source, Uint32& format) const {
    int access = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // Both formats occur here: RGBA32 from CreateTexture is ABGR8888 on little-endian machines,
    // and TextureOf makes ARGB8888. Static textures and other blend modes are refused, which
    // leaves them to SDL.
    if (SDL_QueryTexture(texture, &format, &access, &source.Width, &source.Height) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(texture, &mode) != 0 || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) ||
        (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888)) {
        return false;
    }
    source.Abgr = format == SDL_PIXELFORMAT_ABGR8888;
    source.Blend = mode == SDL_BLENDMODE_BLEND;
    return true;
}

// After true the texture is locked and the caller must unlock it; after false it is not. The flush
// keeps the painting order, since pixels written directly would otherwise end up beneath shapes
// that were queued earlier.
bool RenderContext::LockExactSource(SDL_Texture* texture, ExactTriangles::Texture& source) {
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &source.Pitch) != 0) return false;
    source.Pixels = static_cast<const std::uint32_t*>(pixels);
    SDL_RenderFlush(_renderer); // what SDL still holds is drawn first
    return true;
}

// Each return of false comes before the first pixel is written, so ExecuteGeometry may then draw
// the complete mesh through SDL.
bool RenderContext::DrawTrianglesExactly(SDL_Texture* texture, const Mesh& mesh) {
    if (mesh.Indices.empty()) return false;
    ExactTriangles::Target target;
    bool visible = false;
    if (!ExactTarget(target, visible)) return false;
    Uint32 format = 0;
    ExactTriangles::Texture source;
    if (!QueryExactSource(texture, source, format) ||
        !ExactTriangles::Supports(_targetSurface->format->format, format, source.Blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE)) {
        return false;
    }
    // With an empty clip the mesh counts as drawn; returning false would only make SDL do needless
    // work.
    if (!visible) return true;
    if (!LockExactSource(texture, source)) return false;
    const int vertexCount = static_cast<int>(mesh.Vertices.size());
    ExactTriangles::DrawMesh(target, source, mesh.Vertices.data(), vertexCount, mesh.Indices.data(),
                             static_cast<int>(mesh.Indices.size()), [&](const int* six) {
                                 // Six indices describe one upright rectangle that DrawMesh hands
                                 // back. CopyQuad either locks the texture itself or lets SDL read
                                 // it, so the lock is given up here and taken again for the
                                 // triangles that follow.
                                 SDL_UnlockTexture(texture);
                                 CopyQuad(texture, source.Width, source.Height, mesh.Vertices.data(), vertexCount, six);
                                 void* again = nullptr;
                                 SDL_LockTexture(texture, nullptr, &again, &source.Pitch);
                             });
    SDL_UnlockTexture(texture);
    return true;
}

// An upright textured rectangle of a mesh, copied as SDL copies it: the texture takes the colour of the
// rectangle's corner, source and destination are its corners' (truncated) texels and places.
void RenderContext::CopyQuad(SDL_Texture* texture, int width, int height, const SDL_Vertex* vertices, int vertexCount, const int* six) {
    int a = -1, b = -1;
    ExactTriangles::QuadCorners(vertices, six[3], six[4], six[5], a, b);
    // Texture coordinates run from 0 to 1 and become texels by truncation: 0.25 of a 64 texel
    // width starts at 16.
    SDL_Rect s{static_cast<int>(vertices[a].tex_coord.x * static_cast<float>(width)),
               static_cast<int>(vertices[a].tex_coord.y * static_cast<float>(height)), 0, 0};
    // The size is measured from the truncated start, not from the exact one. Corners at 10.7 and
    // 20.5 texels give a start of 10 and a width of int(20.5 - 10) = 10; subtracting 10.7 would
    // give 9.
    s.w = static_cast<int>(vertices[b].tex_coord.x * static_cast<float>(width) - static_cast<float>(s.x));
    s.h = static_cast<int>(vertices[b].tex_coord.y * static_cast<float>(height) - static_cast<float>(s.y));
    const SDL_FRect d{vertices[a].position.x, vertices[a].position.y, vertices[b].position.x - vertices[a].position.x,
                      vertices[b].position.y - vertices[a].position.y};
    const SDL_Color colour = vertices[six[3]].color;
    // A mirrored rectangle, or one narrower than a texel, has no positive source size and goes to
    // SDL's geometry call below.
    if (s.w > 0 && s.h > 0) {
        SDL_SetTextureAlphaMod(texture, colour.a); // left set, as SDL leaves it
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        if (CopyExactly(texture, d, s, colour)) return;
    }
    SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, six, 6);
    // SDL only queues the rectangle. It has to reach the surface before DrawMesh writes the next
    // triangles directly, or overlapping parts would appear in the wrong order.
    SDL_RenderFlush(_renderer);
}

// Copies one rectangle with a colour modulation. The texture must not be locked on entry, and its
// blend mode must already be the wanted one, since it is read from the texture. On false the
// callers give the same rectangle to SDL.
bool RenderContext::CopyExactly(SDL_Texture* texture, const SDL_FRect& destination, const SDL_Rect& source, SDL_Color modulation) {
    // Full white changes nothing in the picture, so SDL's plain copy is used for it.
    if (modulation.r == 255 && modulation.g == 255 && modulation.b == 255 && modulation.a == 255) return false;
    ExactTriangles::Target target;
    bool visible = false;
    if (!ExactTarget(target, visible)) return false;
    Uint32 format = 0;
    ExactTriangles::Texture from;
    if (!QueryExactSource(texture, from, format)) return false;
    if (!visible) return true;
    if (!LockExactSource(texture, from)) return false;
    const bool drawn = ExactCopy::Copy(target, from, source, destination, modulation);
    // Unlocked before the result is returned, because after false the caller lets SDL draw from
    // this texture.
    SDL_UnlockTexture(texture);
    return drawn;
}

bool RenderContext::FillTrianglesExactly(const Mesh& mesh) {
    if (mesh.Indices.empty()) return false;
    ExactTriangles::Target target;
    bool visible = false;
    if (!ExactTarget(target, visible)) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // This is the mode ExecuteGeometry has just chosen: no blending for opaque shapes, blending
    // for the others.
    if (SDL_GetRenderDrawBlendMode(_renderer, &mode) != 0 || !ExactTriangles::SupportsFill(_targetSurface->format->format, mode)) {
        return false;
    }
    if (!visible) return true;
    SDL_RenderFlush(_renderer); // what SDL still holds is drawn first
    const int vertexCount = static_cast<int>(mesh.Vertices.size());
    ExactTriangles::FillMesh(target, mode == SDL_BLENDMODE_BLEND, mesh.Vertices.data(), vertexCount, mesh.Indices.data(),
                             static_cast<int>(mesh.Indices.size()), [&](const int* six) {
                                 // Upright one-colour rectangles go to SDL's rectangle fill, as SDL itself sends them.
                                 SDL_RenderGeometry(_renderer, nullptr, mesh.Vertices.data(), vertexCount, six, 6);
                                 // The queued rectangle must land before FillMesh writes further
                                 // triangles into the same surface.
                                 SDL_RenderFlush(_renderer);
                             });
    return true;
}

// Clips nest by intersection, so an inner clip cannot reach outside the one around it:
// {50,50,100,100} inside {0,0,100,100} becomes {50,50,50,50}. Each push needs its own PopClip,
// even when the result is empty.
void RenderContext::PushClip(const SDL_Rect& rect) {
    SDL_Rect clip = rect;
    if (!_clips.empty()) {
        SDL_Rect merged{0, 0, 0, 0};
        // Without an overlap SDL may leave a negative size in the result, so it is set to a plain
        // empty rectangle.
        if (!SDL_IntersectRect(&_clips.back(), &rect, &merged)) merged = SDL_Rect{0, 0, 0, 0};
        clip = merged;
    }
    _clips.push_back(clip);
    // An empty clip is not passed to SDL, which keeps the earlier one; Draw and DrawTexture return
    // early through IsClippedAway while it is on top.
    if (_renderer && clip.w > 0 && clip.h > 0) SDL_RenderSetClipRect(_renderer, &clip);
}

// Goes back to the clip below, or to no clip at all when the stack runs empty. A call without a
// matching push does nothing.
void RenderContext::PopClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    if (!_renderer) return;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
    } else if (_clips.back().w > 0 && _clips.back().h > 0) {
        SDL_RenderSetClipRect(_renderer, &_clips.back());
    }
}

bool RenderContext::IsClippedAway() const {
    return !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0);
}

// Rounds a size up to the next step, so a painting is scaled down and not up. For 100 the step
// number is ceil(21.27) = 22 and the result 16 * 1.09^22 = 106.5, rounded to 107; the sizes 99 to
// 106 all share it. Sizes up to 16 are kept, and zero or less becomes 1.
int RenderContext::BucketSize(int pixels) {
    if (pixels <= 16) return std::max(pixels, 1);
    // Steps of about 9 %: invisible when scaled, few repaints while a scale animates.
    const double step = std::log(1.09);
    // The tiny subtraction keeps a size that lies exactly on a step from being lifted to the next
    // one by rounding error.
    const double k = std::ceil(std::log(static_cast<double>(pixels) / 16.0) / step - 1e-9);
    return static_cast<int>(std::lround(16.0 * std::exp(k * step)));
}

// Returns null without a renderer, for an empty picture, or when fewer pixels are present than
// width times height, since the upload reads that many. The texture is tracked, so it must be
// released through Destroy.
SDL_Texture* RenderContext::CreateTexture(const Bitmap& bitmap) {
    if (!_renderer || bitmap.Empty() || bitmap.Pixels.size() < static_cast<size_t>(bitmap.Width) * bitmap.Height) {
        return nullptr;
    }
    SDL_Texture* texture =
        // Streaming on the software renderer only so that its pixels can be read where it is drawn
        // exactly (it costs nothing there: the texture is the picture itself).
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, _softwareRenderer ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                          bitmap.Width, bitmap.Height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, bitmap.Pixels.data(), bitmap.Width * 4);
    Track(texture);
    // Fully opaque pictures (felts, backgrounds) are copied without blending: far cheaper in software.
    const bool opaque = std::all_of(bitmap.Pixels.begin(), bitmap.Pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    // The mode also tells later code that the picture is opaque: ExecuteGeometry and ExecuteCopy
    // switch blending on for a moment when such a texture is faded.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, _softwareRenderer ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

bool RenderContext::PaintsExactly(const SpritePtr& sprite, int pixelWidth, int pixelHeight) {
    // The first size a sprite is asked for and a size asked for three times running are painted
    // exactly (crisp, and copied unscaled); sizes that change every frame (a scale animation) share
    // bucketed paintings instead of repainting. A picture that appears at rest is drawn at its size
    // from its first frame: a bucketed painting scaled down drops rows and columns, and the picture
    // would move by a pixel two frames later.
    if (_sizeHistory.size() > 4096) _sizeHistory.clear();
    const SizeHistory start{pixelWidth, pixelHeight, SettledRepeats, sprite};
    const auto [entry, first] = _sizeHistory.try_emplace(sprite.get(), start);
    SizeHistory& history = entry->second;
    if (first) return true;
    if (history.Owner.owner_before(sprite) || sprite.owner_before(history.Owner)) {
        history = start;
        return true;
    }
    if (history.Width == pixelWidth && history.Height == pixelHeight) {
        ++history.Repeats;
    } else {
        history = SizeHistory{pixelWidth, pixelHeight, 0, sprite};
    }
    return history.Repeats >= SettledRepeats;
}

SDL_Texture* RenderContext::SpriteTexture(const SpritePtr& sprite, int pixelWidth, int pixelHeight) {
    if (!sprite || !sprite->Paint || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    const bool exact = PaintsExactly(sprite, pixelWidth, pixelHeight) && pixelWidth <= 4096 && pixelHeight <= 4096;
    const int bw = exact ? pixelWidth : BucketSize(pixelWidth);
    const int bh = exact ? pixelHeight : BucketSize(pixelHeight);
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(sprite.get())) + ":" + std::to_string(bw) +
                            "x" + std::to_string(bh);
    if (auto it = _sprites.find(key); it != _sprites.end()) {
        if (it->second.Owner.lock() == sprite) {
            _spriteLru.splice(_spriteLru.begin(), _spriteLru, it->second.Lru);
            return it->second.Texture;
        }
        // The address was reused by another sprite: paint again.
        ForgetPicture(it);
    }
    if (SDL_Texture* repainted = RepaintInPlace(sprite, key, bw, bh)) return repainted;
    SDL_Texture* texture = CreateTexture(sprite->Paint(bw, bh));
    KeepPicture(key, sprite, texture, bw, bh);
    return texture;
}

SDL_Texture* RenderContext::RepaintInPlace(const SpritePtr& sprite, const std::string& key, int width, int height) {
    // Only a picture nobody else shows may change under its commands.
    if (!sprite->ChangedSince || !sprite->PaintArea || !sprite->Follows.expired()) return nullptr;
    const auto same = [&](const std::weak_ptr<const Sprite>& owner) {
        return !owner.owner_before(sprite->Follows) && !sprite->Follows.owner_before(owner);
    };
    auto it = _sprites.begin();
    for (; it != _sprites.end(); ++it) {
        const SpriteEntry& entry = it->second;
        if (entry.Painter && entry.Texture && entry.Width == width && entry.Height == height && same(entry.Owner) &&
            it->first.rfind("cut:", 0) != 0)
            break;
    }
    if (it == _sprites.end()) return nullptr;
    SDL_Texture* texture = it->second.Texture;
    // An opaque painting is copied without blending; whether the new one is opaque is not known.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return nullptr;
    const SDL_Rect whole{0, 0, width, height};
    for (const PixelRect& place : sprite->ChangedSince(width, height)) {
        const SDL_Rect wanted{place.X, place.Y, place.Width, place.Height};
        SDL_Rect area{};
        if (!SDL_IntersectRect(&wanted, &whole, &area)) continue;
        const Bitmap part = sprite->PaintArea(width, height, PixelRect{area.x, area.y, area.w, area.h});
        if (part.Width != area.w || part.Height != area.h ||
            SDL_UpdateTexture(texture, &area, part.Pixels.data(), part.Width * 4) != 0) {
            // Partly repainted: the texture is of neither picture.
            _changed.push_back({texture, whole});
            ForgetPicture(it);
            return nullptr;
        }
        _changed.push_back({texture, area});
    }
    SpriteEntry taken = it->second;
    _spriteLru.erase(taken.Lru);
    _sprites.erase(it);
    _spriteLru.push_front(key);
    taken.Owner = sprite;
    taken.Painter = sprite.get();
    taken.Lru = _spriteLru.begin();
    _sprites.emplace(key, taken);
    ++_repaintedInPlace;
    return texture;
}

SDL_Texture* RenderContext::RoundedTexture(const SpritePtr& sprite, int pixelWidth, int pixelHeight, float radius) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 4096 || pixelHeight > 4096) return nullptr;
    if (sprite && !sprite->Paint) return nullptr;
    if (sprite) {
        // As for plain sprites (the copy scales a bucketed painting).
        if (!PaintsExactly(sprite, pixelWidth, pixelHeight)) {
            const int bw = BucketSize(pixelWidth), bh = BucketSize(pixelHeight);
            radius *= static_cast<float>(bw) / static_cast<float>(pixelWidth);
            pixelWidth = bw;
            pixelHeight = bh;
        }
    }
    const int r10 = static_cast<int>(std::lround(radius * 10.0f));
    const std::string key = "cut:" + std::to_string(reinterpret_cast<std::uintptr_t>(sprite.get())) + ":" +
                            std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) + "r" + std::to_string(r10);
    if (auto it = _sprites.find(key); it != _sprites.end()) {
        if (!sprite || it->second.Owner.lock() == sprite) {
            _spriteLru.splice(_spriteLru.begin(), _spriteLru, it->second.Lru);
            if (it->second.LastFrame != _frameSerial) ++it->second.Frames;
            it->second.LastFrame = _frameSerial;
            return it->second.Texture;
        }
        ForgetPicture(it);
    }
    Bitmap bitmap = sprite ? sprite->Paint(pixelWidth, pixelHeight) : Bitmap(pixelWidth, pixelHeight);
    if (bitmap.Width != pixelWidth || bitmap.Height != pixelHeight) return nullptr;
    if (!sprite) std::fill(bitmap.Pixels.begin(), bitmap.Pixels.end(), Bitmap::Pack(255, 255, 255, 255));
    // Coverage of each pixel by the rounded rectangle, from its centre's distance to the corner arc.
    const float rr = std::clamp(radius, 0.0f, 0.5f * static_cast<float>(std::min(pixelWidth, pixelHeight)));
    for (int y = 0; y < pixelHeight; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        const float dy = cy < rr ? rr - cy : (cy > pixelHeight - rr ? cy - (pixelHeight - rr) : 0.0f);
        if (dy <= 0.0f) continue;
        for (int x = 0; x < pixelWidth; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float dx = cx < rr ? rr - cx : (cx > pixelWidth - rr ? cx - (pixelWidth - rr) : 0.0f);
            if (dx <= 0.0f) continue;
            const float coverage = std::clamp(rr - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            std::uint32_t& p = bitmap.At(x, y);
            const std::uint32_t a = static_cast<std::uint32_t>(std::lround(static_cast<float>(p >> 24) * coverage));
            p = (p & 0x00FFFFFFu) | (a << 24);
        }
    }
    SDL_Texture* texture = CreateTexture(bitmap);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    KeepPicture(key, sprite, texture, pixelWidth, pixelHeight);
    return texture;
}

// The surface stays with the caller, who may free it afterwards. The new texture is not tracked
// yet, so a failed upload is destroyed directly before the ordinary conversion is tried.
SDL_Texture* RenderContext::TextureOf(SDL_Surface* surface) {
    // On the software renderer a streaming texture is the picture itself, which the exact copies read.
    if (_softwareRenderer && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface)) {
        SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) == 0) return texture;
        if (texture) SDL_DestroyTexture(texture);
    }
    return SDL_CreateTextureFromSurface(_renderer, surface);
}

RenderContext::TextTexture RenderContext::RunTexture(const std::string& utf8, int pixelSize, bool bold) {
    if (!_renderer || utf8.empty() || pixelSize <= 0) return {};
    const std::string key = std::to_string(pixelSize) + (bold ? "b:" : "r:") + utf8;
    if (auto it = _texts.find(key); it != _texts.end()) {
        _textLru.splice(_textLru.begin(), _textLru, it->second.Lru);
        return it->second.Value;
    }
    TextTexture value;
    if (TTF_Font* font = FontCache::Shared().Get(pixelSize, bold)) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            value.Texture = TextureOf(surface);
            if (value.Texture) Track(value.Texture);
            value.Width = surface->w;
            value.Height = surface->h;
            SDL_FreeSurface(surface);
            if (value.Texture) {
                SDL_SetTextureBlendMode(value.Texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(value.Texture, SDL_ScaleModeLinear);
            }
        }
    }
    _textLru.push_front(key);
    const std::size_t bytes = value.Texture ? static_cast<std::size_t>(value.Width) * static_cast<std::size_t>(value.Height) * 4u : 0u;
    _texts.emplace(key, TextEntry{value, bytes, _textLru.begin()});
    _textBytes += bytes;
    return value;
}

// Has to be called while recording is still on if the frame is to be replayed; after EndRecording
// it would evict at once and could free textures the commands need.
void RenderContext::EndFrame() {
    if (_recording) {
        _evictionDue = true; // the recorded commands still point at this frame's textures
        return;
    }
    Evict();
}

void RenderContext::KeepPicture(const std::string& key, const SpritePtr& sprite, SDL_Texture* texture, int width,
                                int height) {
    const std::size_t bytes = texture ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u : 0u;
    _spriteLru.push_front(key);
    _sprites.emplace(key, SpriteEntry{sprite, sprite.get(), texture, bytes, width, height, _frameSerial, 1, _spriteLru.begin()});
    _spriteBytes += bytes;
}

void RenderContext::ForgetPicture(std::unordered_map<std::string, SpriteEntry>::iterator it) {
    if (it->second.Texture) Destroy(it->second.Texture);
    _spriteBytes -= it->second.Bytes;
    _spriteLru.erase(it->second.Lru);
    _sprites.erase(it);
}

void RenderContext::ForgetText(std::unordered_map<std::string, TextEntry>::iterator it) {
    if (it->second.Value.Texture) Destroy(it->second.Value.Texture);
    _textBytes -= it->second.Bytes;
    _textLru.erase(it->second.Lru);
    _texts.erase(it);
}

void RenderContext::Evict() {
    // A picture of a sprite that is gone is never asked for again (a repainted shade, a new emoji):
    // it goes now, not when the cache is full.
    // A plain shape's picture at a size it had for one frame only (a shadow as its card flies or
    // turns) goes once a frame has passed without it.
    _changed.clear(); // the drawn frame showed them
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        auto next = std::next(it);
        const SpriteEntry& entry = it->second;
        if (entry.Painter ? entry.Owner.expired() : entry.Frames == 1 && entry.LastFrame != _frameSerial) ForgetPicture(it);
        it = next;
    }
    ++_frameSerial;
    TrimAfterPatch();
}

void RenderContext::ClearCaches() {
    for (auto& [key, entry] : _sprites) {
        if (entry.Texture) Destroy(entry.Texture);
    }
    for (auto& [key, entry] : _texts) {
        if (entry.Value.Texture) Destroy(entry.Value.Texture);
    }
    _sprites.clear();
    _spriteLru.clear();
    _texts.clear();
    _textLru.clear();
    _sizeHistory.clear();
    _spriteBytes = 0;
    _textBytes = 0;
}

// The source is given in texels, the destination in output pixels. Unlike in Draw, nothing is cut
// here: the clip set in SDL limits an immediate copy, and the recorded bounds limit a replayed
// one.
void RenderContext::DrawTexture(SDL_Texture* texture, const SDL_FRect& destination, const SDL_Rect& source,
                                const Color& tint) {
    if (!_renderer || !texture || IsClippedAway() || destination.w <= 0.0f || destination.h <= 0.0f) return;
    if (_recording) {
        Command& command = NextCommand(Command::Kind::Copy);
        command.Texture = texture;
        command.Destination = destination;
        command.Source = source;
        command.Tint = tint;
        // The same spare pixel on each side as for geometry, so that fractional edges fall inside
        // the bounds.
        const int bx = static_cast<int>(std::floor(destination.x)) - 1, by = static_cast<int>(std::floor(destination.y)) - 1;
        SDL_Rect bounds{bx, by, static_cast<int>(std::ceil(destination.x + destination.w)) + 1 - bx,
                        static_cast<int>(std::ceil(destination.y + destination.h)) + 1 - by};
        if (command.Clipped && !SDL_IntersectRect(&bounds, &command.Clip, &command.Bounds)) command.Bounds = {0, 0, 0, 0};
        else if (!command.Clipped) command.Bounds = bounds;
        return;
    }
    ExecuteCopy(texture, destination, source, tint);
}

void RenderContext::ExecuteCopy(SDL_Texture* texture, const SDL_FRect& destination, const SDL_Rect& source,
                                const Color& tint) {
    SDL_SetTextureColorMod(texture, ColorOps::ToByte(tint.R), ColorOps::ToByte(tint.G), ColorOps::ToByte(tint.B));
    SDL_SetTextureAlphaMod(texture, ColorOps::ToByte(tint.A));
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    // Without blending the alpha of the tint would have no effect, so an opaque picture blends
    // while it is being faded.
    const bool fadeOpaque = mode == SDL_BLENDMODE_NONE && tint.A < 1.0f;
    if (fadeOpaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Color modulation{ColorOps::ToByte(tint.R), ColorOps::ToByte(tint.G), ColorOps::ToByte(tint.B), ColorOps::ToByte(tint.A)};
    // CopyExactly takes the tint directly, while SDL uses the modulation set on the texture above;
    // both are prepared because either may do the drawing.
    if (!CopyExactly(texture, destination, source, modulation)) SDL_RenderCopyF(_renderer, texture, &source, &destination);
    if (fadeOpaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // Cached textures are shared, so the tint must not stay behind for the next user.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// SDL may place a new texture at the address of a destroyed one. The rising serial tells them
// apart when frames are compared.
void RenderContext::Track(SDL_Texture* texture) { _serials[texture] = ++_nextSerial; }

void RenderContext::Destroy(SDL_Texture* texture) {
    _recordedHeld = false;
    _serials.erase(texture);
    SDL_DestroyTexture(texture);
}

RenderContext::Command& RenderContext::NextCommand(Command::Kind kind) {
    std::vector<Command>& list = _frames[_frame];
    std::size_t& count = _counts[_frame];
    if (!_patching && count == list.size()) list.emplace_back();
    Command& command = _patching ? _patch.emplace_back() : list[count++];
    command.Type = kind;
    command.Texture = nullptr;
    command.TextureSerial = 0;
    command.Shape.Clear();
    command.Destination = {};
    command.Source = {};
    command.Tint = {};
    command.Clipped = !_clips.empty();
    command.Clip = command.Clipped ? _clips.back() : SDL_Rect{};
    return command;
}

// The frame recorded last stays in the other list for comparison, while the one before it is
// overwritten.
void RenderContext::BeginRecording() {
    _frame = 1 - _frame;
    _counts[_frame] = 0;
    _recording = true;
}

void RenderContext::EndRecording() {
    _recording = false;
    _recordedHeld = false;
    // Serials are looked up once the frame is complete (textures made during the frame included).
    std::vector<Command>& list = _frames[_frame];
    for (std::size_t i = 0; i < _counts[_frame]; ++i) {
        Command& command = list[i];
        if (!command.Texture) continue;
        const auto it = _serials.find(command.Texture);
        command.TextureSerial = it != _serials.end() ? it->second : 0;
    }
}

bool RenderContext::CurrentClip(SDL_Rect& clip) const {
    if (_clips.empty()) return false;
    clip = _clips.back();
    return true;
}

void RenderContext::BeginPatch(const SDL_Rect* clip) {
    _patch.clear();
    _clipsBeforePatch = _clips;
    _clips.clear();
    if (clip) _clips.push_back(*clip);
    _patching = true;
    _recording = true;
}

std::ptrdiff_t RenderContext::EndPatch(std::size_t begin, std::size_t end, std::vector<SDL_Rect>& damage) {
    _recording = false;
    _patching = false;
    _clips = _clipsBeforePatch;
    for (Command& command : _patch) {
        if (!command.Texture) continue;
        const auto it = _serials.find(command.Texture);
        command.TextureSerial = it != _serials.end() ? it->second : 0;
    }
    std::vector<Command>& list = _frames[_frame];
    std::size_t& count = _counts[_frame];
    end = std::min(end, count);
    begin = std::min(begin, end);
    const std::size_t old = end - begin;
    if (old == _patch.size()) {
        for (std::size_t k = 0; k < old; ++k) {
            if (SameCommand(list[begin + k], _patch[k])) continue;
            damage.push_back(list[begin + k].Bounds);
            damage.push_back(_patch[k].Bounds);
            list[begin + k] = std::move(_patch[k]);
        }
    } else {
        for (std::size_t k = begin; k < end; ++k) damage.push_back(list[k].Bounds);
        for (const Command& command : _patch) damage.push_back(command.Bounds);
        const auto at = list.begin() + static_cast<std::ptrdiff_t>(begin);
        list.erase(at, list.begin() + static_cast<std::ptrdiff_t>(end));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(begin), std::make_move_iterator(_patch.begin()),
                    std::make_move_iterator(_patch.end()));
        count = count - old + _patch.size();
    }
    const std::ptrdiff_t gained = static_cast<std::ptrdiff_t>(_patch.size()) - static_cast<std::ptrdiff_t>(old);
    _patch.clear();
    return gained;
}

bool RenderContext::RecordedTexturesHeld() const {
    // Known since the last look, unless a picture was released since.
    if (_recordedHeld) return true;
    const std::vector<Command>& list = _frames[_frame];
    for (std::size_t i = 0; i < _counts[_frame]; ++i) {
        const Command& command = list[i];
        if (!command.Texture) continue;
        const auto it = _serials.find(command.Texture);
        if (it == _serials.end() || it->second != command.TextureSerial) return false;
    }
    _recordedHeld = true;
    return true;
}

void RenderContext::TrimAfterPatch() {
    // Only the budgets: looking through every picture for a gone sprite is left to the next recorded
    // frame (an animation's few new pictures wait there at most as long as the budget allows).
    while (!_spriteLru.empty() && (_sprites.size() > kMaxSpriteTextures || _spriteBytes > _pictureBudget))
        ForgetPicture(_sprites.find(_spriteLru.back()));
    while (!_textLru.empty() && (_texts.size() > kMaxTextTextures || _textBytes > _textBudget))
        ForgetText(_texts.find(_textLru.back()));
}

// Tells whether two commands would paint the same pixels. It is strict: coordinates and colours
// must match exactly, and a doubtful case counts as different, which costs a repaint but leaves no
// stale picture.
bool RenderContext::SameCommand(const Command& a, const Command& b) {
    const auto sameRect = [](const SDL_Rect& x, const SDL_Rect& y) { return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h; };
    const auto sameColor = [](const Color& x, const Color& y) { return x.R == y.R && x.G == y.G && x.B == y.B && x.A == y.A; };
    if (a.Type != b.Type || a.Texture != b.Texture || a.TextureSerial != b.TextureSerial) return false;
    if (a.Texture && a.TextureSerial == 0) return false; // a texture we cannot tell apart from another
    if (a.Clipped != b.Clipped || (a.Clipped && !sameRect(a.Clip, b.Clip)) || !sameRect(a.Bounds, b.Bounds)) return false;
    switch (a.Type) {
    case Command::Kind::Clear:
        return sameColor(a.Tint, b.Tint);
    case Command::Kind::Copy:
        return sameColor(a.Tint, b.Tint) && sameRect(a.Source, b.Source) && a.Destination.x == b.Destination.x &&
               a.Destination.y == b.Destination.y && a.Destination.w == b.Destination.w && a.Destination.h == b.Destination.h;
    case Command::Kind::Geometry:
        // The sizes are compared first, so memcmp reads the same length from both. The bytes
        // decide, so 0.0 and -0.0 count as different.
        return a.Shape.Vertices.size() == b.Shape.Vertices.size() && a.Shape.Indices.size() == b.Shape.Indices.size() &&
               std::memcmp(a.Shape.Vertices.data(), b.Shape.Vertices.data(), a.Shape.Vertices.size() * sizeof(SDL_Vertex)) == 0 &&
               std::memcmp(a.Shape.Indices.data(), b.Shape.Indices.data(), a.Shape.Indices.size() * sizeof(int)) == 0;
    }
    return false;
}

void RenderContext::Replay(const SDL_Rect& region, std::size_t begin, std::size_t end) {
    if (!_renderer) return;
    const std::vector<Command>& list = _frames[_frame];
    for (std::size_t i = begin; i < std::min(end, _counts[_frame]); ++i) {
        const Command& command = list[i];
        SDL_Rect clip{};
        if (!SDL_IntersectRect(&command.Bounds, &region, &clip)) continue;
        if (command.Clipped && !SDL_IntersectRect(&clip, &command.Clip, &clip)) continue;
        ++_replayed;
        SDL_RenderSetClipRect(_renderer, &clip);
        switch (command.Type) {
        case Command::Kind::Clear:
            SDL_SetRenderDrawColor(_renderer, ColorOps::ToByte(command.Tint.R), ColorOps::ToByte(command.Tint.G),
                                   ColorOps::ToByte(command.Tint.B), ColorOps::ToByte(command.Tint.A));
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(_renderer, &clip);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            break;
        case Command::Kind::Geometry: {
            // SDL's software rasteriser reads outside a texture when a textured triangle with varying
            // colours crosses the edge it draws to: such a shape is cut (others are left whole, so
            // the pixels along the cut are exactly those of a whole frame).
            const Mesh* shape = &command.Shape;
            bool varying = false;
            for (const SDL_Vertex& v : shape->Vertices) {
                const SDL_Color& c = shape->Vertices.front().color;
                varying = varying || v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a;
            }
            if (_softwareRenderer && command.Texture && varying) {
                const float x0 = static_cast<float>(clip.x), y0 = static_cast<float>(clip.y);
                const float x1 = static_cast<float>(clip.x + clip.w), y1 = static_cast<float>(clip.y + clip.h);
                bool outside = false;
                for (const SDL_Vertex& v : shape->Vertices)
                    outside = outside || v.position.x < x0 || v.position.x > x1 || v.position.y < y0 || v.position.y > y1;
                if (outside) {
                    ClipMesh(*shape, x0, y0, x1, y1, _clipped);
                    if (_clipped.Empty()) break;
                    shape = &_clipped;
                }
            }
            ExecuteGeometry(command.Texture, *shape);
            break;
        }
        case Command::Kind::Copy:
            ExecuteCopy(command.Texture, command.Destination, command.Source, command.Tint);
            break;
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

// Carries out the eviction that EndFrame put off, once the recorded frame no longer has to be
// replayed. Comparing it with the next frame still works, since SameCommand looks only at texture
// addresses and serials and never uses the textures.
void RenderContext::ReleaseRecordedFrame() {
    if (!_evictionDue) return;
    _evictionDue = false;
    Evict();
}

// Reads the current output, not a recorded frame. Without a renderer the size is zero and an empty
// bitmap is returned; a failed read is only logged, and the bitmap still has the full size.
Bitmap RenderContext::ReadPixels() const {
    int w = 0;
    int h = 0;
    OutputSize(w, h);
    Bitmap bitmap(w, h);
    if (w <= 0 || h <= 0) return bitmap;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.Pixels.data(), w * 4) != 0) {
        Log::Warning(std::string("Reading the frame failed: ") + SDL_GetError());
    }
    return bitmap;
}

// Returns false on failure and, if error is given, puts the reason there; on success error is left
// alone.
bool RenderContext::SavePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
    if (bitmap.Empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    // The surface only borrows the bitmap's pixels, so nothing is copied and freeing the surface
    // leaves them in place. Saving just reads them, which is why the const can be cast away.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(bitmap.Pixels.data()),
                                                              bitmap.Width, bitmap.Height, 32, bitmap.Width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // The message is fetched before the surface is freed, so no later SDL call can replace it.
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace Engine

#pragma once
#include <SDL.h>

#include <cstdint>

namespace Engine {

// Triangles, textured or filled with colours, drawn into a 32-bit picture with exactly the arithmetic
// of SDL 2.26's software renderer (SDL_RenderGeometry on SDL_CreateSoftwareRenderer), so every pixel
// is the same, but a span at a time and without a division per pixel: SDL tests every pixel of the
// bounding box and divides four to eight times for each one it draws (and blends a filled triangle
// through a temporary picture of its own).
class ExactTriangles {
public:
    struct Target {
        std::uint32_t* Pixels = nullptr;
        int Pitch = 0; // bytes
        int Width = 0;
        int Height = 0;
        bool HasAlpha = true; // ARGB8888; false: XRGB8888
        SDL_Rect Clip{};      // already inside the picture
    };
    struct Texture {
        const std::uint32_t* Pixels = nullptr;
        int Pitch = 0; // bytes
        int Width = 0;
        int Height = 0;
        bool Abgr = true; // ABGR8888 (RGBA bytes); false: ARGB8888
        bool Blend = true; // SDL_BLENDMODE_BLEND; false: SDL_BLENDMODE_NONE
    };

    // Whether SDL would draw this pixel format pair through the arithmetic reproduced here.
    static bool Supports(Uint32 targetFormat, Uint32 textureFormat, SDL_BlendMode mode);

    // One triangle as SDL queues it: texel points (uv times the texture size, truncated) and
    // destination points in half pixels (truncated pixels times two).
    static void Blit(const Target& target, const Texture& texture, SDL_Point s0, SDL_Point s1, SDL_Point s2, SDL_Point d0,
                     SDL_Point d1, SDL_Point d2, SDL_Color c0, SDL_Color c1, SDL_Color c2);

    // A whole indexed mesh as SDL_RenderGeometry takes it: pairs of triangles that form a screen-aligned
    // rectangle are handed to `copyQuad` (SDL draws those as a copy), every other triangle is drawn here.
    // False when SDL would refuse the mesh (then nothing is drawn, as by SDL).
    template <typename CopyQuad>
    static bool DrawMesh(const Target& target, const Texture& texture, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount, CopyQuad&& copyQuad);

    // Whether SDL would fill untextured triangles in this blend mode through the arithmetic here.
    static bool SupportsFill(Uint32 targetFormat, SDL_BlendMode mode);

    // One untextured triangle, destination points in half pixels; `blend` is SDL_BLENDMODE_BLEND
    // (otherwise SDL_BLENDMODE_NONE).
    static void Fill(const Target& target, bool blend, SDL_Point d0, SDL_Point d1, SDL_Point d2, SDL_Color c0, SDL_Color c1,
                     SDL_Color c2);

    // A whole untextured mesh, as DrawMesh: SDL fills upright one-colour rectangles itself, so those go
    // to `fillQuad`.
    template <typename FillQuad>
    static bool FillMesh(const Target& target, bool blend, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount, FillQuad&& fillQuad);

    // The top-left and bottom-right corners of an upright rectangle's triangle, found as SDL finds them.
    static void QuadCorners(const SDL_Vertex* v, int k0, int k1, int k2, int& topLeft, int& bottomRight);

private:
    static bool IsQuad(const SDL_Vertex* v, const int prev[3], int k0, int k1, int k2);
    static void Triangle(const Target& target, const Texture& texture, const SDL_Vertex* v, const int k[3]);
    static void FillTriangle(const Target& target, bool blend, const SDL_Vertex* v, const int k[3]);
    template <typename Quad, typename Single>
    static bool ForEachShape(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, Quad&& quad,
                             Single&& single);
};

template <typename CopyQuad>
bool ExactTriangles::DrawMesh(const Target& target, const Texture& texture, const SDL_Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount, CopyQuad&& copyQuad) {
    if (indexCount % 3 != 0) return false;
    if (vertexCount < 3) return true;
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_FPoint& uv = vertices[i].tex_coord;
        if (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f) return false;
    }
    return ForEachShape(vertices, vertexCount, indices, indexCount, copyQuad,
                        [&](const int* k) { Triangle(target, texture, vertices, k); });
}

template <typename FillQuad>
bool ExactTriangles::FillMesh(const Target& target, bool blend, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount, FillQuad&& fillQuad) {
    if (indexCount % 3 != 0) return false;
    if (vertexCount < 3) return true;
    return ForEachShape(vertices, vertexCount, indices, indexCount, fillQuad,
                        [&](const int* k) { FillTriangle(target, blend, vertices, k); });
}

// SDL's walk over an indexed mesh: a triangle that makes an upright one-colour rectangle with the one
// before goes to `quad` as six indices, every other one to `single`.
template <typename Quad, typename Single>
bool ExactTriangles::ForEachShape(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, Quad&& quad,
                                  Single&& single) {
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    }
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i < indexCount; i += 3) {
        const int k0 = indices[i], k1 = indices[i + 1], k2 = indices[i + 2];
        if (prev[0] == -1) {
            prev[0] = k0;
            prev[1] = k1;
            prev[2] = k2;
            continue;
        }
        if (IsQuad(vertices, prev, k0, k1, k2)) {
            const int six[6] = {prev[0], prev[1], prev[2], k0, k1, k2};
            quad(six);
            prev[0] = -1;
            continue;
        }
        single(prev);
        prev[0] = k0;
        prev[1] = k1;
        prev[2] = k2;
    }
    if (prev[0] != -1) single(prev);
    return true;
}

} // namespace Engine

#pragma once
#include <SDL.h>

#include <vector>

namespace Engine {

// Triangles ready for SDL_RenderGeometry, in output pixels.
struct Mesh {
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;

    void Clear() {
        Vertices.clear();
        Indices.clear();
    }
    bool Empty() const { return Indices.empty(); }
};

} // namespace Engine

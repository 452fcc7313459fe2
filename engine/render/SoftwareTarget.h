#pragma once
#include <SDL.h>

#include <memory>

#include "engine/render/RenderContext.h"

namespace Engine {

// An ARGB8888 surface with SDL's software renderer on it: draws with no display at all, the same way
// every time.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height);
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    bool IsValid() const { return _renderer != nullptr; }
    int Width() const { return _surface ? _surface->w : 0; }
    int Height() const { return _surface ? _surface->h : 0; }
    // Makes a new surface of this size (the caches start empty again).
    bool Resize(int width, int height);
    RenderContext& Context() { return *_context; }

private:
    void Destroy();

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<RenderContext> _context;
};

} // namespace Engine

/*
 * Keeps a surface, a software renderer drawing into it and a RenderContext on top as one chain,
 * rebuilt whole on each resize.
 */
#include "engine/render/SoftwareTarget.h"

#include <string>

#include "engine/platform/Log.h"

namespace Engine {

SoftwareTarget::SoftwareTarget(int width, int height) { Resize(width, height); }

SoftwareTarget::~SoftwareTarget() { Destroy(); }

void SoftwareTarget::Destroy() {
    // Taken down in reverse order of creation: the context uses the renderer, and the renderer
    // draws into the surface.
    _context.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = nullptr;
}

bool SoftwareTarget::Resize(int width, int height) {
    Destroy();
    if (width > 0 && height > 0) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
        if (!_renderer) Log::Error(std::string("Software renderer could not be created: ") + SDL_GetError());
    }
    // Made even without a renderer, because Context() dereferences it; callers learn of the
    // failure from the result or IsValid.
    _context = std::make_unique<RenderContext>(_renderer);
    if (_renderer) _context->SetTargetSurface(_surface);
    return _renderer != nullptr;
}

} // namespace Engine

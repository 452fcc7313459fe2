#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/RenderContext.h"

namespace Engine {

// The parts of the output that differ between two recorded frames: the old and new places of every
// command that was added, removed or changed (the lists matched in order), merged into a few
// rectangles, and the places where pictures were repainted in place. A frame whose changes cover most
// of the output is redrawn whole.
class DamageRegion {
public:
    // At most this many rectangles; more are merged.
    static constexpr std::size_t MaxRects = 12;

    // `full` is set (and the list holds the whole output) when the frame must be drawn whole.
    static std::vector<SDL_Rect> Between(const RenderContext& context, int width, int height, bool& full);
    // The same for the first commands of each frame only (what lies under a layer).
    static std::vector<SDL_Rect> Between(const RenderContext& context, int width, int height, bool& full,
                                         std::size_t nowCount, std::size_t beforeCount);
    // Adds where this frame's commands show the places of pictures repainted in place.
    static void AddRepaintedPlaces(const RenderContext& context, std::vector<SDL_Rect>& rects);
    static void AddRepaintedPlaces(const RenderContext& context, std::vector<SDL_Rect>& rects, std::size_t count);
    // Merges overlapping or near rectangles until at most `maxRects` remain.
    static void Merge(std::vector<SDL_Rect>& rects, std::size_t maxRects);
};

} // namespace Engine

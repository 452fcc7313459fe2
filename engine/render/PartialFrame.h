#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/RenderContext.h"

namespace Engine {

class Backdrop;
class Scene;

// One frame drawn into a kept picture (the render target current on the context's renderer): the
// scene is recorded, compared with the frame before, and only the rectangles that differ are drawn
// again. Returns those rectangles (the whole picture when `whole`, or when most of it changed).
// With a backdrop (drawing into the context's target surface) what lies under a full-window layer
// is kept and not drawn again while only the layer or what is over it changes.
std::vector<SDL_Rect> PaintPartialFrame(CanvasPainter& painter, RenderContext& context, Scene& scene, Vec2 windowSize,
                                        int width, int height, bool whole, Backdrop* backdrop = nullptr);

} // namespace Engine

#include "engine/render/PartialFrame.h"

#include "engine/render/Backdrop.h"
#include "engine/render/DamageRegion.h"

namespace Engine {

std::vector<SDL_Rect> PaintPartialFrame(CanvasPainter& painter, RenderContext& context, Scene& scene, Vec2 windowSize,
                                        int width, int height, bool whole, Backdrop* backdrop) {
    context.BeginRecording();
    painter.Paint(context, scene, windowSize);
    context.EndRecording();
    bool full = false;
    std::vector<SDL_Rect> rects = DamageRegion::Between(context, width, height, full);
    if (backdrop) return backdrop->Paint(context, width, height, std::move(rects), whole);
    if (whole) rects = {SDL_Rect{0, 0, width, height}};
    for (const SDL_Rect& rect : rects) context.Replay(rect);
    return rects;
}

} // namespace Engine

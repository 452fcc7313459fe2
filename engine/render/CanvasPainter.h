#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderContext.h"

namespace Engine {

class Scene;
class Canvas;
class Object;
class Graphic;

// Draws the UI trees of a scene with one RenderContext: lays the canvases out for the screen, then
// walks each tree in sibling order, combining alpha groups, clipping masks and drawing graphics.
// The window and the headless renderers both draw through this, so their frames match.
class CanvasPainter {
public:
    // The colour behind everything when no canvas sets a background.
    static constexpr Color DefaultBackground{0.06f, 0.08f, 0.07f, 1.0f};

    // Sizes the scene's canvases for the screen and runs their layout (also used before input).
    static void PrepareCanvases(Scene& scene, Vec2 windowSize, Vec2 pixelSize);
    void Paint(RenderContext& context, Scene& scene, Vec2 windowSize);

    // A cheap fingerprint of what decides the picture beyond component changes (active flags,
    // sibling order, screen size): a renderer redraws when it or UiRevision changes.
    static std::uint64_t StructureSignature(const Scene& scene, Vec2 windowSize);

    // After a recorded Paint, when only these graphics' pictures changed: paints them alone again into
    // the recorded frame, as they were placed then, and adds the places that changed to `damage`.
    // False (nothing changed) when one of them was not drawn in that frame. `firstCommand` gets the
    // first of their commands: the ones before it did not change.
    bool RepaintPictures(RenderContext& context, const std::vector<const void*>& graphics, std::vector<SDL_Rect>& damage,
                         std::size_t& firstCommand);

private:
    // Where a graphic was drawn in the recorded frame: its commands and how it was placed.
    struct PaintedGraphic {
        Graphic* Which = nullptr;
        std::size_t First = 0;
        std::size_t End = 0;
        Affine2D ToPixels;
        float PixelScale = 1.0f;
        float Alpha = 1.0f;
        bool Clipped = false;
        SDL_Rect Clip{};
        Vec2 Unturned{0.0f, 0.0f};
    };
    void PaintNode(RenderContext& context, const Canvas& canvas, Object& object, const struct NodeState& parent);
    Mesh _scratch;
    std::vector<PaintedGraphic> _painted;
    bool _paintedRecorded = false;
};

} // namespace Engine

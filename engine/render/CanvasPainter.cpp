#include "engine/render/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PaintContext.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Scale is the running product of the local scales and serves only to choose the pixel scale;
// positions come from World.
struct NodeState {
    Affine2D World;
    Vec2 Scale{1, 1};
    float Alpha = 1.0f;
};

void CanvasPainter::PrepareCanvases(Scene& scene, Vec2 windowSize, Vec2 pixelSize) {
    for (Canvas* canvas : Canvas::RootCanvases(scene)) {
        canvas->SetScreen(windowSize, pixelSize);
        UiLayout::Rebuild(canvas->GetObject());
    }
}

void CanvasPainter::Paint(RenderContext& context, Scene& scene, Vec2 windowSize) {
    int pw = 0;
    int ph = 0;
    context.OutputSize(pw, ph);
    const Vec2 pixelSize{static_cast<float>(pw), static_cast<float>(ph)};
    if (windowSize.X <= 0 || windowSize.Y <= 0) windowSize = pixelSize;
    PrepareCanvases(scene, windowSize, pixelSize);
    _painted.clear();
    _paintedRecorded = context.IsRecording();
    const auto canvases = Canvas::RootCanvases(scene);
    Color background = DefaultBackground;
    for (const Canvas* canvas : canvases) {
        if (canvas->Background().A > 0.0f) {
            background = canvas->Background();
            break;
        }
    }
    context.Clear(background);
    for (const Canvas* canvas : canvases) {
        Object* root = canvas->GetObject();
        if (!root->ActiveInHierarchy()) continue;
        NodeState start;
        start.World = Affine2D::Identity();
        PaintNode(context, *canvas, *root, start);
    }
    context.EndFrame();
}

void CanvasPainter::PaintNode(RenderContext& context, const Canvas& canvas, Object& object, const NodeState& parent) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    NodeState state = parent;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (rt) {
        state.World = parent.World * rt->LocalMatrix();
        state.Scale = {parent.Scale.X * rt->LocalScale().X, parent.Scale.Y * rt->LocalScale().Y};
    }
    for (const AlphaGroup* group : object.GetComponents<AlphaGroup>()) {
        if (!group->Enabled()) continue;
        state.Alpha = group->IgnoreParentGroups() ? group->Alpha() : state.Alpha * group->Alpha();
    }
    if (state.Alpha <= 0.002f) return;

    const Affine2D toPixels = canvas.WorldToPixels() * state.World;
    const float pixelScale = canvas.ScaleFactor() * std::max(std::fabs(state.Scale.X), std::fabs(state.Scale.Y));
    const Mask* mask = object.GetComponent<Mask>();
    const bool clips = mask && mask->Enabled() && rt;

    if (rt) {
        const Vec2 unturned{canvas.ScaleFactor() * std::fabs(state.Scale.X), canvas.ScaleFactor() * std::fabs(state.Scale.Y)};
        PaintContext paint{context, toPixels, pixelScale, state.Alpha, _scratch, unturned};
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->Enabled()) continue;
            if (clips && !mask->ShowMaskGraphic) continue;
            if (!_paintedRecorded) {
                graphic->Paint(paint);
                continue;
            }
            PaintedGraphic painted{graphic, context.RecordedCount(), 0, toPixels, pixelScale, state.Alpha, false, {}, unturned};
            painted.Clipped = context.CurrentClip(painted.Clip);
            graphic->Paint(paint);
            painted.End = context.RecordedCount();
            _painted.push_back(painted);
        }
    }
    if (clips) {
        const Rect r = rt->GetRect();
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        const Vec2 corners[4] = {{r.X, r.Y}, {r.X, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.Y}};
        for (const Vec2& c : corners) {
            float x = 0;
            float y = 0;
            toPixels.Apply(c.X, c.Y, x, y);
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
        const int x0 = static_cast<int>(std::floor(minX + 0.5f));
        const int y0 = static_cast<int>(std::floor(minY + 0.5f));
        const int x1 = static_cast<int>(std::floor(maxX + 0.5f));
        const int y1 = static_cast<int>(std::floor(maxY + 0.5f));
        context.PushClip(SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    }
    for (const auto& child : object.Children()) PaintNode(context, canvas, *child, state);
    if (clips) context.PopClip();
}

bool CanvasPainter::RepaintPictures(RenderContext& context, const std::vector<const void*>& graphics,
                                    std::vector<SDL_Rect>& damage, std::size_t& firstCommand) {
    if (!_paintedRecorded) return false;
    std::vector<std::size_t> places;
    for (const void* graphic : graphics) {
        const auto it = std::find_if(_painted.begin(), _painted.end(),
                                     [graphic](const PaintedGraphic& p) { return static_cast<const void*>(p.Which) == graphic; });
        if (it == _painted.end()) return false;
        places.push_back(static_cast<std::size_t>(it - _painted.begin()));
    }
    std::sort(places.begin(), places.end());
    firstCommand = places.empty() ? context.RecordedCount() : _painted[places.front()].First;
    for (const std::size_t place : places) {
        PaintedGraphic& painted = _painted[place];
        context.BeginPatch(painted.Clipped ? &painted.Clip : nullptr);
        PaintContext paint{context, painted.ToPixels, painted.PixelScale, painted.Alpha, _scratch, painted.Unturned};
        painted.Which->Paint(paint);
        const std::ptrdiff_t gained = context.EndPatch(painted.First, painted.End, damage);
        painted.End = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(painted.End) + gained);
        for (std::size_t later = place + 1; later < _painted.size(); ++later) {
            _painted[later].First = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(_painted[later].First) + gained);
            _painted[later].End = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(_painted[later].End) + gained);
        }
    }
    return true;
}

std::uint64_t CanvasPainter::StructureSignature(const Scene& scene, Vec2 windowSize) {
    std::uint64_t hash = 1469598103934665603ull;
    // Multiplying after each xor makes the result depend on order, so swapped siblings change it.
    auto mix = [&hash](std::uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(windowSize.X) << 20 ^ static_cast<std::uint64_t>(windowSize.Y));
    auto visit = [&](auto&& self, const Object& object) -> void {
        mix(reinterpret_cast<std::uintptr_t>(&object));
        mix(object.ActiveSelf() ? 1 : 2);
        // A hidden object's subtree isn't drawn, so changes inside it leave the hash alone.
        if (!object.ActiveSelf()) return;
        for (const auto& component : object.Components()) mix(component->Enabled() ? 3 : 4);
        for (const auto& child : object.Children()) self(self, *child);
    };
    for (const auto& root : scene.Roots()) visit(visit, *root);
    return hash;
}

} // namespace Engine

#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "table/FadeFocusLocation.h"

namespace Engine {
class AlphaGroup;
class Image;
class RectTransform;
}

namespace CorvaneLab {

struct TableContext;

class FadeFocusMask;

// Dims the table except the area where the player should act: the union of the areas of every mask
// of the location, each a rounded rectangle with a soft edge, painted as one picture over the screen.
class FadeFocusControl : public Engine::Component {
public:
    explicit FadeFocusControl(const TableContext& table) : _table(table) {}

    // A clear area in the shade's local space.
    struct Hole {
        Engine::Rect Area;
        float CornerRadius = 0;
        float Softness = 0;
    };

    std::vector<FadeFocusMask*> Masks;
    // The first mask of the current location (its areas are every mask of that location).
    FadeFocusMask* FocusMask = nullptr;
    // The dimming: its alpha group fades; the shade (a full-screen image) carries the holes.
    Engine::AlphaGroup* Background = nullptr;
    Engine::Image* Shade = nullptr;
    double FadeAnimationDuration = 0.4;
    float CornerRadius = 28;
    float Softness = 24;

    Engine::Tween Show(FadeFocusLocation location);
    Engine::Sequence Hide(FadeFocusLocation location);
    // None when nothing was shown yet.
    Engine::Sequence HideCurrent();
    void HideAll();
    std::optional<FadeFocusLocation> CurrentLocation() const { return _currentLocation; }
    const std::vector<Hole>& Holes() const { return _holes; }
    // The shade's picture at this pixel size (alpha 255 fully dimmed, 0 clear).
    static Engine::SpritePtr PaintShade(const std::vector<Hole>& holes, Engine::Rect bounds);
    // The same picture, as a change of `before` (painted with `beforeHoles` over the same bounds): a
    // renderer holding that painting repaints only the places round the holes that differ.
    static Engine::SpritePtr RepaintShade(const Engine::SpritePtr& before, const std::vector<Hole>& beforeHoles,
                                          const std::vector<Hole>& holes, Engine::Rect bounds);

    void Update(float deltaTime) override;

private:
    std::vector<Hole> HolesFor(FadeFocusLocation location) const;
    void ApplyHoles();
    static void CoverCanvas(Engine::RectTransform& shade);

    std::optional<FadeFocusLocation> _currentLocation;
    std::vector<Hole> _holes;
    Engine::Rect _shadeRect;
    const TableContext& _table;
};

} // namespace CorvaneLab

#include "table/FadeFocusControl.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Bitmap.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/FadeFocusMask.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

namespace {

// The rectangle's bounds in `space` (a rectangle of the overlay), as it is on screen now.
Engine::Rect BoundsIn(const Engine::RectTransform& space, const Engine::RectTransform& target) {
    // The start values are inverted so that the first corner replaces all four. Taking extremes
    // over the corners gives an upright box even for a rotated target.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Engine::Vec2& corner : target.GetWorldCorners()) {
        const Engine::Vec2 p = space.InverseTransformPoint(corner);
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Each side moves out by `by`, so sizes grow twice as much: a width of 100 grown by 10 becomes
// 120.
Engine::Rect Grown(Engine::Rect r, float by) { return {r.X - by, r.Y - by, r.Width + 2 * by, r.Height + 2 * by}; }

bool SameHoles(const std::vector<FadeFocusControl::Hole>& a, const std::vector<FadeFocusControl::Hole>& b) {
    if (a.size() != b.size()) return false;
    // Shifts of up to half a unit count as unchanged. Slow movement still gets noticed, because
    // ApplyHoles compares with the last painted holes, not with those of the previous frame.
    constexpr float Slack = 0.5f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Engine::Rect& p = a[i].Area;
        const Engine::Rect& q = b[i].Area;
        if (std::fabs(p.X - q.X) > Slack || std::fabs(p.Y - q.Y) > Slack || std::fabs(p.Width - q.Width) > Slack ||
            std::fabs(p.Height - q.Height) > Slack)
            return false;
    }
    return true;
}

// The pixels a hole (with its fade) can touch in a picture of pw x ph pixels over `bounds`.
Engine::PixelRect Reach(const FadeFocusControl::Hole& hole, Engine::Rect bounds, int pw, int ph) {
    const float unitsPerPixelX = bounds.Width / static_cast<float>(pw);
    const float unitsPerPixelY = bounds.Height / static_cast<float>(ph);
    const float soft = std::max(hole.Softness, unitsPerPixelX);
    const Engine::Rect reach = Grown(hole.Area, soft);
    // Rows run top to bottom.
    const int x0 = std::clamp(static_cast<int>(std::floor((reach.X - bounds.X) / unitsPerPixelX)), 0, pw);
    const int x1 = std::clamp(static_cast<int>(std::ceil((reach.XMax() - bounds.X) / unitsPerPixelX)), 0, pw);
    const int y0 = std::clamp(static_cast<int>(std::floor((bounds.YMax() - reach.YMax()) / unitsPerPixelY)), 0, ph);
    const int y1 = std::clamp(static_cast<int>(std::ceil((bounds.YMax() - reach.Y) / unitsPerPixelY)), 0, ph);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part `area` of the shade at pw x ph pixels; every pixel is worked out on its own, so a part
// holds exactly the pixels of the whole picture there.
Engine::Bitmap PaintShadeArea(const std::vector<FadeFocusControl::Hole>& holes, Engine::Rect bounds, int pw, int ph,
                              Engine::PixelRect area) {
    Engine::Bitmap bitmap(area.Width, area.Height);
    if (area.Width <= 0 || area.Height <= 0 || pw <= 0 || ph <= 0 || bounds.Width <= 0 || bounds.Height <= 0) return bitmap;
    std::fill(bitmap.Pixels.begin(), bitmap.Pixels.end(), Engine::Bitmap::Pack(0, 0, 0, 255));
    const float unitsPerPixelX = bounds.Width / static_cast<float>(pw);
    const float unitsPerPixelY = bounds.Height / static_cast<float>(ph);
    for (const FadeFocusControl::Hole& hole : holes) {
        const float soft = std::max(hole.Softness, unitsPerPixelX);
        const Engine::PixelRect reach = Reach(hole, bounds, pw, ph);
        const int x0 = std::max(reach.X, area.X), x1 = std::min(reach.X + reach.Width, area.X + area.Width);
        const int y0 = std::max(reach.Y, area.Y), y1 = std::min(reach.Y + reach.Height, area.Y + area.Height);
        const Engine::Vec2 centre = hole.Area.Center();
        const float halfW = hole.Area.Width / 2, halfH = hole.Area.Height / 2;
        const float radius = std::clamp(hole.CornerRadius, 0.0f, std::min(halfW, halfH));
        for (int py = y0; py < y1; ++py) {
            const float y = bounds.YMax() - (static_cast<float>(py) + 0.5f) * unitsPerPixelY;
            for (int px = x0; px < x1; ++px) {
                const float x = bounds.X + (static_cast<float>(px) + 0.5f) * unitsPerPixelX;
                const float qx = std::fabs(x - centre.X) - (halfW - radius);
                const float qy = std::fabs(y - centre.Y) - (halfH - radius);
                const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                const float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
                // Clear inside, dim outside, a smooth step across the edge.
                float t = std::clamp(0.5f - distance / soft, 0.0f, 1.0f);
                t = t * t * (3.0f - 2.0f * t);
                const auto alpha = static_cast<std::uint8_t>(std::lround((1.0f - t) * 255.0f));
                std::uint32_t& pixel = bitmap.At(px - area.X, py - area.Y);
                if (alpha < (pixel >> 24)) pixel = Engine::Bitmap::Pack(0, 0, 0, alpha);
            }
        }
    }
    return bitmap;
}

bool SameHole(const FadeFocusControl::Hole& a, const FadeFocusControl::Hole& b) {
    return a.Area == b.Area && a.CornerRadius == b.CornerRadius && a.Softness == b.Softness;
}

// Whether the shade surely has pixels that are not fully dimmed: a hole of some size with its middle
// inside. (An opaque picture is drawn another way, so it is never repainted in place.)
bool SurelyHasClearPixels(const std::vector<FadeFocusControl::Hole>& holes, Engine::Rect bounds) {
    const float least = 0.01f * std::min(bounds.Width, bounds.Height);
    return std::any_of(holes.begin(), holes.end(), [&](const FadeFocusControl::Hole& hole) {
        const Engine::Vec2 centre = hole.Area.Center();
        return hole.Area.Width >= least && hole.Area.Height >= least && centre.X > bounds.X && centre.X < bounds.XMax() &&
               centre.Y > bounds.Y && centre.Y < bounds.YMax();
    });
}

std::shared_ptr<Engine::Sprite> MakeShade(const std::vector<FadeFocusControl::Hole>& holes, Engine::Rect bounds) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = "FadeFocusShade";
    sprite->Width = bounds.Width;
    sprite->Height = bounds.Height;
    sprite->Paint = [holes, bounds](int pw, int ph) { return PaintShadeArea(holes, bounds, pw, ph, {0, 0, pw, ph}); };
    sprite->PaintArea = [holes, bounds](int pw, int ph, Engine::PixelRect area) {
        return PaintShadeArea(holes, bounds, pw, ph, area);
    };
    return sprite;
}

} // namespace

Engine::SpritePtr FadeFocusControl::PaintShade(const std::vector<Hole>& holes, Engine::Rect bounds) {
    return MakeShade(holes, bounds);
}

Engine::SpritePtr FadeFocusControl::RepaintShade(const Engine::SpritePtr& before, const std::vector<Hole>& beforeHoles,
                                                 const std::vector<Hole>& holes, Engine::Rect bounds) {
    std::shared_ptr<Engine::Sprite> sprite = MakeShade(holes, bounds);
    if (!before || !SurelyHasClearPixels(beforeHoles, bounds) || !SurelyHasClearPixels(holes, bounds)) return sprite;
    sprite->Follows = before;
    // Outside the reach of the holes that moved, came or went, both pictures are the same.
    sprite->ChangedSince = [beforeHoles, holes, bounds](int pw, int ph) {
        std::vector<Engine::PixelRect> places;
        const bool paired = beforeHoles.size() == holes.size();
        for (std::size_t i = 0; i < std::max(beforeHoles.size(), holes.size()); ++i) {
            if (paired && SameHole(beforeHoles[i], holes[i])) continue;
            if (i < beforeHoles.size()) places.push_back(Reach(beforeHoles[i], bounds, pw, ph));
            if (i < holes.size()) places.push_back(Reach(holes[i], bounds, pw, ph));
        }
        return places;
    };
    return sprite;
}

// Gives at most one hole per matching mask, measured from its Targets if it has them, otherwise
// from its Rt.
std::vector<FadeFocusControl::Hole> FadeFocusControl::HolesFor(FadeFocusLocation location) const {
    std::vector<Hole> holes;
    const Engine::RectTransform* space = Shade ? Shade->GetRectTransform() : nullptr;
    if (space == nullptr) return holes;
    for (const FadeFocusMask* mask : Masks) {
        if (mask == nullptr || mask->FocusLocation != location) continue;
        std::optional<Engine::Rect> area;
        if (mask->Targets) {
            // The width of the cards, the height of one card from the lowest (the line of the hand)
            // with room for a hinted card's rise: a card raised further does not stretch the area over
            // the piles.
            float x0 = 1e30f, x1 = -1e30f, bottom = 1e30f, height = 0;
            for (const Engine::RectTransform* target : mask->Targets()) {
                if (target == nullptr) continue;
                const Engine::Rect r = BoundsIn(*space, *target);
                x0 = std::min(x0, r.X), x1 = std::max(x1, r.XMax());
                bottom = std::min(bottom, r.Y), height = std::max(height, r.Height);
            }
            // Without a target x0 and x1 keep their inverted start values, and the mask adds no
            // hole. Cards 140 high with the lowest at 20 and a Rise of 30 give an area from 20 to
            // 190.
            if (x1 > x0) area = Engine::Rect{x0, bottom, x1 - x0, height + mask->Rise};
        } else if (mask->Rt) {
            area = BoundsIn(*space, *mask->Rt);
        }
        if (area) holes.push_back({Grown(*area, mask->Padding), CornerRadius, Softness});
    }
    return holes;
}

// The table lies in a scaled area (inside the safe area, above a banner, at the table's own aspect),
// while the shade must reach the window's edges: it is sized to the canvas round that area, no larger,
// since its picture is painted at its full size.
void FadeFocusControl::CoverCanvas(Engine::RectTransform& shade) {
    Engine::RectTransform* parent = shade.ParentRect();
    if (parent == nullptr) return;
    const Engine::RectTransform* root = parent;
    while (root->ParentRect() != nullptr) root = root->ParentRect();
    const auto corners = root->GetWorldCorners();
    Engine::Vec2 low = parent->InverseTransformPoint(corners[0]), high = low;
    for (const Engine::Vec2& corner : corners) {
        const Engine::Vec2 local = parent->InverseTransformPoint(corner);
        low = {std::min(low.X, local.X), std::min(low.Y, local.Y)};
        high = {std::max(high.X, local.X), std::max(high.Y, local.Y)};
    }
    const Engine::Rect area = parent->GetRect();
    const Engine::Vec2 anchorMin = shade.AnchorMin(), anchorMax = shade.AnchorMax(), pivot = shade.Pivot();
    const Engine::Vec2 size{high.X - low.X, high.Y - low.Y};
    const Engine::Vec2 delta{size.X - area.Width * (anchorMax.X - anchorMin.X),
                             size.Y - area.Height * (anchorMax.Y - anchorMin.Y)};
    const Engine::Vec2 reference{area.X + area.Width * (anchorMin.X + (anchorMax.X - anchorMin.X) * pivot.X),
                                 area.Y + area.Height * (anchorMin.Y + (anchorMax.Y - anchorMin.Y) * pivot.Y)};
    const Engine::Vec2 position{low.X + pivot.X * size.X - reference.X, low.Y + pivot.Y * size.Y - reference.Y};
    constexpr float Slack = 0.01f;
    const Engine::Vec2 oldDelta = shade.SizeDelta(), oldPosition = shade.AnchoredPosition();
    if (std::fabs(oldDelta.X - delta.X) > Slack || std::fabs(oldDelta.Y - delta.Y) > Slack) shade.SetSizeDelta(delta);
    if (std::fabs(oldPosition.X - position.X) > Slack || std::fabs(oldPosition.Y - position.Y) > Slack)
        shade.SetAnchoredPosition(position);
}

void FadeFocusControl::ApplyHoles() {
    if (Shade == nullptr) return;
    Engine::RectTransform* space = Shade->GetRectTransform();
    if (space == nullptr) return;
    CoverCanvas(*space);
    const Engine::Rect bounds = space->GetRect();
    std::vector<Hole> holes = _currentLocation ? HolesFor(*_currentLocation) : std::vector<Hole>{};
    const Engine::SpritePtr& shown = Shade->GetSprite();
    if (shown && bounds == _shadeRect && SameHoles(holes, _holes)) return;
    // Cards moving under the holes change only the places round them.
    Engine::SpritePtr next = shown && bounds == _shadeRect ? RepaintShade(shown, _holes, holes, bounds)
                                                           : PaintShade(holes, bounds);
    _holes = std::move(holes);
    _shadeRect = bounds;
    Shade->SetSprite(std::move(next));
}

void FadeFocusControl::HideAll() {
    GetObject()->SetActive(false);
    for (FadeFocusMask* mask : Masks)
        if (mask) mask->GetObject()->SetActive(false);
}

Engine::Tween FadeFocusControl::Show(FadeFocusLocation location) {
    HideAll();
    _currentLocation = location;
    GetObject()->SetActive(true);
    FocusMask = nullptr;
    for (FadeFocusMask* mask : Masks)
        if (mask && mask->FocusLocation == location) {
            if (FocusMask == nullptr) FocusMask = mask;
            mask->GetObject()->SetActive(true);
        }
    ApplyHoles();
    if (Background == nullptr) return {};
    Background->GetObject()->SetActive(true);
    Background->SetAlpha(0);
    const UIControllerData& data = _table.Data;
    const float target = data.ShouldDarkenUIMoreAt(_table.Game.Tutorial().CurrentTutorialStage())
                             ? data.FadeFocusTutorialOverlayOpacity
                             : data.FadeFocusCommonOverlayOpacity;
    return Background->DoFade(target, FadeAnimationDuration);
}

void FadeFocusControl::Update(float) {
    // A window of another size, or cards that moved along the hand, move the areas on the shade; the
    // picture is painted again only when they did.
    if (_currentLocation && GetObject()->ActiveInHierarchy()) ApplyHoles();
}

Engine::Sequence FadeFocusControl::Hide(FadeFocusLocation location) {
    Engine::Sequence s = Engine::Tweens::NewSequence();
    Engine::Object* self = GetObject();
    Engine::AlphaGroup* background = Background;
    // Gathered now, so the callback works on the masks that matched when Hide was called, after
    // the fade has played.
    std::vector<FadeFocusMask*> masks;
    for (FadeFocusMask* mask : Masks)
        if (mask && mask->FocusLocation == location) masks.push_back(mask);
    if (background) s.Append(background->DoFade(0, FadeAnimationDuration));
    s.AppendCallback([self, background, masks] {
        if (background) background->GetObject()->SetActive(false);
        for (FadeFocusMask* mask : masks) mask->GetObject()->SetActive(false);
        self->SetActive(false);
    });
    return s;
}

Engine::Sequence FadeFocusControl::HideCurrent() {
    // With no location set there is nothing to fade, and the caller gets an empty sequence.
    if (!_currentLocation) return {};
    return Hide(*_currentLocation);
}

} // namespace CorvaneLab

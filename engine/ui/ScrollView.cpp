/*
 * Moves a content rectangle behind a viewport, doing its arithmetic in viewport space: points are
 * converted in, a wanted move is corrected by how far the content would then lie outside, and
 * MoveContent converts the result back to world space. Drag, wheel, pinch and stepped scrolling
 * move the content at once. Update glides or springs it back while no drag is on, measures the
 * speed during one, and reports movement by comparing positions between updates. NextUpdateDue
 * asks for further updates as long as something is still in motion.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Resistance for content pulled past an edge: it follows at about 0.55 of the pull at first, then
// less and less, and never reaches the view's size. A pull of 100 in a view of 200 gives (1 - 1 /
// 1.275) * 200, about 43. The sign of the pull is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float magnitude = (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretching < 0.0f ? -magnitude : magnitude;
}

// How far [min, max] must move to sit inside [viewMin, viewMax]; content smaller than the view sticks to
// the start (top for vertical, left for horizontal).
float AxisOffset(float min, float max, float viewMin, float viewMax, bool vertical) {
    if (max - min <= viewMax - viewMin) return vertical ? viewMax - max : viewMin - min;
    // Content larger than the view can leave a gap at one end at most, so the order of these tests
    // does not matter. In a view from 0 to 100, content from 20 to 320 must move by -20, and
    // content from -250 to 50 by +50.
    if (min > viewMin) return viewMin - min;
    if (max < viewMax) return viewMax - max;
    return 0.0f;
}

} // namespace

// Written out by hand, so a new setting must be added here to survive cloning. Left at their
// defaults are the content and viewport pointers, the speed, the drag state and the OnValueChanged
// listeners, which belong to the source view.
ScrollView::ScrollView(const ScrollView& other)
    : IEventHandler(other),
      Component(other),
      IPointerDownHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      IScrollHandler(other),
      IPinchHandler(other),
      Horizontal(other.Horizontal),
      Vertical(other.Vertical),
      Movement(other.Movement),
      Elasticity(other.Elasticity),
      Inertia(other.Inertia),
      DecelerationRate(other.DecelerationRate),
      ScrollSensitivity(other.ScrollSensitivity),
      Zoomable(other.Zoomable),
      MinZoom(other.MinZoom),
      MaxZoom(other.MaxZoom),
      _zoom(other._zoom) {}

RectTransform* ScrollView::Viewport() const { return _viewport ? _viewport : GetComponent<RectTransform>(); }

Rect ScrollView::ContentBounds() const {
    const RectTransform* viewport = Viewport();
    if (!_content || !viewport) return {};
    // All four corners are converted and the extremes taken, because turned or mirrored content
    // has no fixed lowest or leftmost corner.
    const auto corners = _content->GetWorldCorners();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& corner : corners) {
        const Vec2 p = viewport->InverseTransformPoint(corner);
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// Free movement needs no correction. Scroll() calls ClampOffset directly instead, so its steps
// stop at the ends even then.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    return Movement == MovementType::Unrestricted ? Vec2{0, 0} : ClampOffset(delta);
}

Vec2 ScrollView::ClampOffset(Vec2 delta) const {
    const RectTransform* viewport = Viewport();
    if (!_content || !viewport) return {0, 0};
    const Rect view = viewport->GetRect();
    Rect bounds = ContentBounds();
    // The delta is tried on the bounds only, so callers can correct a move before making it. An
    // axis that is switched off gets no correction.
    bounds.X += delta.X;
    bounds.Y += delta.Y;
    Vec2 offset{0, 0};
    if (Horizontal) offset.X = AxisOffset(bounds.X, bounds.XMax(), view.X, view.XMax(), false);
    if (Vertical) offset.Y = AxisOffset(bounds.Y, bounds.YMax(), view.Y, view.YMax(), true);
    return offset;
}

Vec2 ScrollView::ContentPositionInViewport() const {
    const RectTransform* viewport = Viewport();
    if (!_content || !viewport) return {0, 0};
    return viewport->InverseTransformPoint(_content->Position());
}

void ScrollView::MoveContent(Vec2 viewportDelta) {
    const RectTransform* viewport = Viewport();
    // A zero move is dropped, since the trip through the matrices and back could nudge resting
    // content by a rounding error.
    if (!_content || !viewport || (viewportDelta.X == 0.0f && viewportDelta.Y == 0.0f)) return;
    _content->SetPosition(viewport->TransformPoint(ContentPositionInViewport() + viewportDelta));
}

Vec2 ScrollView::PointerInViewport(const PointerEventData& data) const {
    const RectTransform* viewport = Viewport();
    return viewport ? viewport->InverseTransformPoint(data.WorldPosition) : Vec2{};
}

void ScrollView::OnPointerDown(PointerEventData& /*data*/) { StopMovement(); }

void ScrollView::OnBeginDrag(PointerEventData& data) {
    if (!_content) return;
    _dragging = true;
    _velocity = {0, 0};
    // The drag is measured from these two points and not summed step by step, so elastic
    // resistance does not build up and the content finds its place under the pointer again on the
    // way back.
    _dragStartPointer = PointerInViewport(data);
    _dragStartContent = ContentPositionInViewport();
}

void ScrollView::OnDrag(PointerEventData& data) {
    if (!_dragging || !_content) return;
    if (!CanPan()) {
        // Re-anchor so that panning resumes from here without a jump.
        _dragStartPointer = PointerInViewport(data);
        _dragStartContent = ContentPositionInViewport();
        return;
    }
    const Vec2 pointer = PointerInViewport(data);
    Vec2 target = _dragStartContent + (pointer - _dragStartPointer);
    const Vec2 current = ContentPositionInViewport();
    // An axis that is switched off aims at where the content already is, which makes its delta
    // zero.
    if (!Horizontal) target.X = current.X;
    if (!Vertical) target.Y = current.Y;
    Vec2 delta = target - current;
    const Vec2 offset = CalculateOffset(delta);
    if (Movement == MovementType::Elastic) {
        const Rect view = Viewport()->GetRect();
        // Adding the offset alone would stop the content at the edge; taking off the damped pull
        // leaves it a little beyond. Pulled 100 too far in a view of 200, the offset is -100 and
        // the content ends about 43 past the edge.
        if (offset.X != 0.0f) delta.X = delta.X + offset.X - RubberDelta(offset.X, view.Width);
        if (offset.Y != 0.0f) delta.Y = delta.Y + offset.Y - RubberDelta(offset.Y, view.Height);
    } else if (Movement == MovementType::Clamped) {
        delta += offset;
    }
    MoveContent(delta);
}

// The speed is kept, so Update carries on with the glide from here.
void ScrollView::OnEndDrag(PointerEventData& /*data*/) { _dragging = false; }

void ScrollView::OnScroll(PointerEventData& data) {
    if (!_content) return;
    Vec2 delta{0, 0};
    if (Vertical) {
        delta.Y = -data.ScrollDelta.Y * ScrollSensitivity;
    } else if (Horizontal) {
        // A view that scrolls only sideways also answers an ordinary vertical wheel, used when
        // there is no sideways delta.
        delta.X = (data.ScrollDelta.X != 0.0f ? -data.ScrollDelta.X : data.ScrollDelta.Y) * ScrollSensitivity;
    }
    if (Horizontal && Vertical) delta.X = -data.ScrollDelta.X * ScrollSensitivity;
    // Corrected before the move, so a wheel step stops at the edge in elastic mode too and needs
    // no springing back.
    delta += CalculateOffset(delta);
    StopMovement();
    MoveContent(delta);
    data.Used = true;
}

void ScrollView::OnPinch(PointerEventData& data) {
    if (!Zoomable || !_content) return;
    SetZoom(_zoom * data.PinchFactor, data.PinchWorldCenter);
    data.Used = true;
}

void ScrollView::SetZoom(float zoom, std::optional<Vec2> worldCenter) {
    // The limits are put in order first, because std::clamp requires the lower bound not to exceed
    // the upper one.
    zoom = std::clamp(zoom, std::min(MinZoom, MaxZoom), std::max(MinZoom, MaxZoom));
    _zoom = zoom;
    if (!_content) return;
    const Vec2 center = worldCenter.value_or(Viewport() ? Viewport()->Position() : _content->Position());
    // Keeps the centre still: note which content point lies under it, scale, see where that point
    // went and shift the content back by the difference. With the content's pivot at 0 and the
    // centre at 100, going from zoom 1 to 2 carries the point to 200, so the content moves by
    // -100.
    const Vec2 anchor = _content->InverseTransformPoint(center);
    _content->SetLocalScale(Vec3{zoom, zoom, 1.0f});
    const Vec2 moved = _content->TransformPoint(anchor);
    _content->SetPosition(_content->Position() + (center - moved));
    // Zooming out can uncover a gap at an edge; it is closed at once, in elastic mode as well.
    if (Movement != MovementType::Unrestricted) MoveContent(CalculateOffset({0, 0}));
}

Vec2 ScrollView::NormalizedPosition() const {
    const RectTransform* viewport = Viewport();
    if (!_content || !viewport) return {0, 0};
    const Rect view = viewport->GetRect();
    const Rect bounds = ContentBounds();
    auto axis = [](float viewMin, float viewSize, float min, float size) {
        // Content that fits has no scrolling range to divide by, so the answer is just 0 or 1.
        if (size <= viewSize) return viewMin > min ? 1.0f : 0.0f;
        // The share of the overflow lying before the view's lower or left edge: a view starting at
        // -100, 200 long, over content starting at -500, 600 long, gives 400 / 400 = 1, the top on
        // the vertical axis.
        return std::clamp((viewMin - min) / (size - viewSize), 0.0f, 1.0f);
    };
    return {axis(view.X, view.Width, bounds.X, bounds.Width), axis(view.Y, view.Height, bounds.Y, bounds.Height)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const RectTransform* viewport = Viewport();
    if (!_content || !viewport) return;
    const Rect view = viewport->GetRect();
    const Rect bounds = ContentBounds();
    Vec2 delta{0, 0};
    if (Horizontal && bounds.Width > view.Width) {
        // NormalizedPosition solved for the content's start: with 400 of overflow, 0.25 puts it
        // 100 before the view's start. Axes that are off or whose content fits stay where they
        // are.
        delta.X = (view.X - std::clamp(position.X, 0.0f, 1.0f) * (bounds.Width - view.Width)) - bounds.X;
    }
    if (Vertical && bounds.Height > view.Height) {
        delta.Y = (view.Y - std::clamp(position.Y, 0.0f, 1.0f) * (bounds.Height - view.Height)) - bounds.Y;
    }
    StopMovement();
    MoveContent(delta);
}

bool ScrollView::Scroll(ScrollStep step) {
    const RectTransform* viewport = Viewport();
    if (!_content || !viewport || !(Vertical || Horizontal)) return false;
    const Rect view = viewport->GetRect();
    const Rect bounds = ContentBounds();
    // With both axes on, steps go along the vertical one.
    const float viewSize = Vertical ? view.Height : view.Width;
    const float whole = Vertical ? bounds.Height : bounds.Width;
    const float line = ScrollSensitivity;
    float forward = 0.0f;
    switch (step) {
    case ScrollStep::LineBack: forward = -line; break;
    case ScrollStep::LineForward: forward = line; break;
    // A page leaves one line of the old view visible, 400 - 60 = 340, but is never shorter than a
    // line, so it still advances in a very small view.
    case ScrollStep::PageBack: forward = -std::max(viewSize - line, line); break;
    case ScrollStep::PageForward: forward = std::max(viewSize - line, line); break;
    // The whole length is at least as far as needed; ClampOffset below trims it to the exact end.
    case ScrollStep::Start: forward = -whole; break;
    case ScrollStep::End: forward = whole; break;
    }
    // Going forward the content moves up (y grows upwards) or to the left.
    Vec2 delta = Vertical ? Vec2{0, forward} : Vec2{-forward, 0};
    delta += ClampOffset(delta);
    StopMovement();
    // Less than half a unit left counts as being at the end, so rounding does not pass for
    // movement.
    if (std::fabs(delta.X) < 0.5f && std::fabs(delta.Y) < 0.5f) return false;
    MoveContent(delta);
    return true;
}

void ScrollView::Update(float deltaTime) {
    // Time must have passed, as the speed below is a distance divided by deltaTime.
    if (!_content || !Viewport() || deltaTime <= 0.0f) return;
    const Vec2 before = ContentPositionInViewport();
    if (!_dragging) {
        const Vec2 offset = CalculateOffset({0, 0});
        Vec2 move{0, 0};
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? _velocity.X : _velocity.Y;
            const float off = axis == 0 ? offset.X : offset.Y;
            float& m = axis == 0 ? move.X : move.Y;
            if (Movement == MovementType::Elastic && off != 0.0f) {
                // Exponential approach, so the spring takes the same time at any frame rate. With
                // Elasticity 0.1 the time constant is 0.035 s, after which about 63 percent of the
                // way is done; the lower bound prevents a division by zero.
                const float k = 1.0f - std::exp(-deltaTime / std::max(Elasticity * 0.35f, 1e-3f));
                // The last half unit is taken in one go, because the exponential alone would only
                // creep towards the edge.
                m = std::fabs(off) < 0.5f ? off : off * k;
                v = 0.0f;
            } else if (Inertia) {
                v *= std::pow(DecelerationRate, deltaTime);
                // A glide slower than one unit per second is ended, otherwise the decay would keep
                // asking for updates long after it can be seen.
                if (std::fabs(v) < 1.0f) v = 0.0f;
                m = v * deltaTime;
            } else {
                v = 0.0f;
            }
        }
        if (Movement == MovementType::Clamped) move += CalculateOffset(move);
        MoveContent(move);
    }
    const Vec2 after = ContentPositionInViewport();
    if (_dragging && Inertia && _hasPrevious) {
        const Vec2 speed = (after - _previousContent) / deltaTime;
        // Blends the new speed in gradually, a fifth of it at 0.02 s per update. While the pointer
        // rests the speed fades towards zero, so letting go after a pause does not fling the
        // content.
        const float t = std::min(deltaTime * 10.0f, 1.0f);
        _velocity = Math::Lerp(_velocity, speed, t);
    }
    // Compared with the last update's position to catch moves made in between by drag, wheel or
    // code; before and after cover only this update's own.
    const bool moved = _hasPrevious && !(after == _previousContent);
    _previousContent = after;
    _hasPrevious = true;
    _settling = moved || !(before == after);
    if (_settling) OnValueChanged.Invoke(NormalizedPosition());
}

std::optional<double> ScrollView::NextUpdateDue() const {
    // The current time means due right away. The settling flag asks for one more update after the
    // last move, which then finds nothing changed and lets the view go idle.
    if (_dragging || _settling || _velocity.X != 0.0f || _velocity.Y != 0.0f) return Time::Now();
    return std::nullopt;
}

} // namespace Engine

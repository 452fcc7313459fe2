/*
 * Places a UI rectangle by working everything out on demand: size, local position and world matrix
 * come from the stored anchors, pivot, offsets, scale and angles, walking up the parents at each
 * call, so there is no cached result to refresh. The plain setters compare first and touch
 * UiRevision only on a real change, and the compound setters and tweens go through them. Positions
 * given in world or parent space are converted back into the anchored position. Re-parenting takes
 * two steps: the world pose is recorded under the old parent, then solved for local values under
 * the new one.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRevision.h"

namespace Engine {

namespace {
constexpr float kDegToRad = Math::Pi / 180.0f;

// A parent scaled to (almost) zero cannot be divided out, so the caller's fallback is returned
// instead of an infinity or NaN.
float SafeDivide(float a, float b, float fallback) { return std::fabs(b) > 1e-6f ? a / b : fallback; }
} // namespace

RectTransform* RectTransform::Of(const Object* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

void RectTransform::SetAnchorMin(Vec2 value) {
    if (_anchorMin == value) return;
    _anchorMin = value;
    UiRevision::Touch();
}
void RectTransform::SetAnchorMax(Vec2 value) {
    if (_anchorMax == value) return;
    _anchorMax = value;
    UiRevision::Touch();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
// The anchored position is not adjusted for the new pivot, so the rectangle shifts: with both
// anchors on one point and a width of 100, going from pivot 0.5 to 0 moves it 50 to the right.
void RectTransform::SetPivot(Vec2 value) {
    if (_pivot == value) return;
    _pivot = value;
    UiRevision::Touch();
}
void RectTransform::SetAnchoredPosition(Vec2 value) {
    if (_anchoredPosition == value) return;
    _anchoredPosition = value;
    UiRevision::Touch();
}
void RectTransform::SetSizeDelta(Vec2 value) {
    if (_sizeDelta == value) return;
    _sizeDelta = value;
    UiRevision::Touch();
}
void RectTransform::SetLocalScale(Vec3 value) {
    if (_localScale == value) return;
    _localScale = value;
    UiRevision::Touch();
}
void RectTransform::SetLocalEulerAngles(Vec3 degrees) {
    if (_localEuler == degrees) return;
    _localEuler = degrees;
    UiRevision::Touch();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
}

// Looks at the direct parent only. An object without a RectTransform in between ends the chain,
// and with it every upward walk here, even if a rectangle exists further up.
RectTransform* RectTransform::ParentRect() const {
    const Object* object = GetObject();
    return object && object->Parent() ? object->Parent()->GetComponent<RectTransform>() : nullptr;
}

// The anchors' span of the parent plus the size delta: a parent 400 wide, anchors 0.25 to 0.75 and
// a delta of 20 give 200 + 20 = 220. Without a parent rectangle the span counts as zero and the
// size is the delta alone.
Vec2 RectTransform::Size() const {
    Vec2 parentSize{0, 0};
    if (const RectTransform* parent = ParentRect()) parentSize = parent->Size();
    return {(_anchorMax.X - _anchorMin.X) * parentSize.X + _sizeDelta.X,
            (_anchorMax.Y - _anchorMin.Y) * parentSize.Y + _sizeDelta.Y};
}

// The pivot is the origin of local space, so a 100 wide rectangle with pivot 0.5 starts at -50.
Rect RectTransform::GetRect() const {
    const Vec2 size = Size();
    return Rect{-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
}

// Solves the sum in Size() for the delta: where the anchors span 200 of the parent, a wanted size
// of 300 stores 100. The other axis keeps its delta.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize{0, 0};
    if (const RectTransform* parent = ParentRect()) parentSize = parent->Size();
    Vec2 delta = _sizeDelta;
    if (axis == Axis::Horizontal) {
        delta.X = size - (_anchorMax.X - _anchorMin.X) * parentSize.X;
    } else {
        delta.Y = size - (_anchorMax.Y - _anchorMin.Y) * parentSize.Y;
    }
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.X);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.Y);
}

// The point the anchored position is measured from, in the parent's local space: the pivot's
// fraction of the way between the two anchors. In a parent 400 wide with a centred pivot, anchors
// 0.25 and 0.75 lie at -100 and 100, so pivot 0.5 gives 0 and pivot 0 gives -100. Without a parent
// it is the origin.
Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {0, 0};
    const Rect pr = parent->GetRect();
    const float ax0 = pr.X + pr.Width * _anchorMin.X;
    const float ax1 = pr.X + pr.Width * _anchorMax.X;
    const float ay0 = pr.Y + pr.Height * _anchorMin.Y;
    const float ay1 = pr.Y + pr.Height * _anchorMax.Y;
    return {Math::Lerp(ax0, ax1, _pivot.X), Math::Lerp(ay0, ay1, _pivot.Y)};
}

Vec2 RectTransform::LocalPosition() const { return AnchorReference() + _anchoredPosition; }

// The anchor reference does not depend on the anchored position, so one subtraction inverts
// LocalPosition() exactly up to rounding.
void RectTransform::SetLocalPosition(Vec2 value) { SetAnchoredPosition(value - AnchorReference()); }

Affine2D RectTransform::RotationMatrix(Vec3 degrees) {
    // No turn needs no trigonometry; the default matrix is returned.
    if (degrees.X == 0.0f && degrees.Y == 0.0f && degrees.Z == 0.0f) return {};
    const float cx = std::cos(degrees.X * kDegToRad), sx = std::sin(degrees.X * kDegToRad);
    const float cy = std::cos(degrees.Y * kDegToRad), sy = std::sin(degrees.Y * kDegToRad);
    const float cz = std::cos(degrees.Z * kDegToRad), sz = std::sin(degrees.Z * kDegToRad);
    // R = Ry * Rx * Rz applied to (x, y, 0), depth dropped.
    return Affine2D{cy * cz + sx * sy * sz, cx * sz, -cy * sz + sx * sy * cz, cx * cz, 0, 0};
}

Affine2D RectTransform::LocalMatrix() const {
    const Vec2 p = LocalPosition();
    // Applied from right to left: scale, turn, then move. Local space has the pivot at its origin,
    // so scaling and turning before the move is what keeps them about the pivot.
    return Affine2D::Translation(p.X, p.Y) * RotationMatrix(_localEuler) * Affine2D::Scale(_localScale.X, _localScale.Y);
}

Affine2D RectTransform::WorldMatrix() const {
    const RectTransform* parent = ParentRect();
    // The parent's matrix stands on the left because a point must reach the parent's space before
    // the parent's own placement applies.
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec2 RectTransform::TransformPoint(Vec2 local) const {
    Vec2 out;
    WorldMatrix().Apply(local.X, local.Y, out.X, out.Y);
    return out;
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
    Vec2 out;
    WorldMatrix().Inverse().Apply(world.X, world.Y, out.X, out.Y);
    return out;
}

Vec2 RectTransform::Position() const { return TransformPoint({0, 0}); }

void RectTransform::SetPosition(Vec2 world) {
    const RectTransform* parent = ParentRect();
    // The local position lives in the parent's space, so the world point is brought there first;
    // at the top of the chain the two spaces are the same.
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

// Together with WorldEulerAngles() this splits the pose into parts that OnParentChanged can solve
// by plain division and subtraction.
Vec2 RectTransform::LossyScale() const {
    Vec2 scale{_localScale.X, _localScale.Y};
    for (const RectTransform* p = ParentRect(); p; p = p->ParentRect()) {
        scale.X *= p->_localScale.X;
        scale.Y *= p->_localScale.Y;
    }
    return scale;
}

Vec3 RectTransform::WorldEulerAngles() const {
    Vec3 euler = _localEuler;
    for (const RectTransform* p = ParentRect(); p; p = p->ParentRect()) euler += p->_localEuler;
    return euler;
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Affine2D m = WorldMatrix();
    std::array<Vec2, 4> corners;
    // The order follows the rectangle's own corners, not the screen: after a turn or a mirroring
    // the first one need not be the lowest or leftmost, so callers wanting bounds must take the
    // minimum and maximum.
    const Vec2 local[4] = {{r.X, r.Y}, {r.X, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.Y}};
    for (int i = 0; i < 4; ++i) m.Apply(local[i].X, local[i].Y, corners[i].X, corners[i].Y);
    return corners;
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Affine2D m = WorldMatrix();
    // A rectangle seen edge-on or scaled to zero is flattened and its matrix has no inverse, so it
    // contains no point.
    if (!m.IsInvertible()) return false;
    Vec2 local;
    m.Inverse().Apply(world.X, world.Y, local.X, local.Y);
    return GetRect().Contains(local);
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    SetParent(parent ? parent->GetObject() : nullptr, worldPositionStays);
}

void RectTransform::SetParent(Object* parent, bool worldPositionStays) {
    if (Object* object = GetObject()) object->SetParent(parent, worldPositionStays);
}

void RectTransform::OnParentChanging(Object* /*newParent*/, bool worldPositionStays) {
    _hasKept = worldPositionStays;
    // Has to be read while the old parent is still in place, since all three values are worked out
    // through ParentRect().
    if (worldPositionStays) _kept = Kept{Position(), WorldEulerAngles(), LossyScale()};
}

void RectTransform::OnParentChanged(Object* /*oldParent*/, bool worldPositionStays) {
    if (worldPositionStays && _hasKept) {
        const RectTransform* parent = ParentRect();
        const Vec3 parentEuler = parent ? parent->WorldEulerAngles() : Vec3{};
        const Vec2 parentScale = parent ? parent->LossyScale() : Vec2{1, 1};
        // Takes the new parent's share out of the recorded pose: a world scale of 2 under a parent
        // scaled by 4 becomes 0.5 locally. These fields are written directly, without their
        // setters.
        _localEuler = _kept.Euler - parentEuler;
        _localScale.X = SafeDivide(_kept.Scale.X, parentScale.X, _localScale.X);
        _localScale.Y = SafeDivide(_kept.Scale.Y, parentScale.Y, _localScale.Y);
        SetPosition(_kept.Position);
    }
    _hasKept = false;
    // Touched in either case, because a new parent changes where the rectangle is drawn even when
    // its local values stay the same.
    UiRevision::Touch();
}

// Each step goes through SetPosition, which converts with the parent's matrix of that moment, so
// the target stays a world point while the parent moves. The lambdas hold this pointer, so the
// object tag matters: it ends the tween with the object.
Tween RectTransform::DoMove(Vec2 world, double duration) {
    return Tweens::To([this] { return Position(); }, [this](Vec2 v) { SetPosition(v); }, world, duration)
        .SetTarget(GetObject());
}

Tween RectTransform::DoAnchorPos(Vec2 anchored, double duration) {
    return Tweens::To([this] { return AnchoredPosition(); }, [this](Vec2 v) { SetAnchoredPosition(v); }, anchored,
                      duration)
        .SetTarget(GetObject());
}

Tween RectTransform::DoAnchorPosX(float x, double duration) {
    return Tweens::To([this] { return AnchoredPosition().X; },
                      [this](float v) { SetAnchoredPosition({v, AnchoredPosition().Y}); }, x, duration)
        .SetTarget(GetObject());
}

Tween RectTransform::DoAnchorPosY(float y, double duration) {
    return Tweens::To([this] { return AnchoredPosition().Y; },
                      [this](float v) { SetAnchoredPosition({AnchoredPosition().X, v}); }, y, duration)
        .SetTarget(GetObject());
}

Tween RectTransform::DoLocalMove(Vec2 local, double duration) {
    return Tweens::To([this] { return LocalPosition(); }, [this](Vec2 v) { SetLocalPosition(v); }, local, duration)
        .SetTarget(GetObject());
}

Tween RectTransform::DoScale(Vec3 scale, double duration) {
    return Tweens::To([this] { return LocalScale(); }, [this](Vec3 v) { SetLocalScale(v); }, scale, duration)
        .SetTarget(GetObject());
}

Tween RectTransform::DoLocalRotate(Vec3 degrees, double duration) {
    return Tweens::To([this] { return LocalEulerAngles(); }, [this](Vec3 v) { SetLocalEulerAngles(v); }, degrees,
                      duration)
        .SetTarget(GetObject());
}

// Animates the delta, which equals the size only where the anchors coincide; with spread anchors
// it is the excess over their span.
Tween RectTransform::DoSizeDelta(Vec2 size, double duration) {
    return Tweens::To([this] { return SizeDelta(); }, [this](Vec2 v) { SetSizeDelta(v); }, size, duration)
        .SetTarget(GetObject());
}

} // namespace Engine

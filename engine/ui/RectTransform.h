#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/tween/Tween.h"

namespace Engine {

// The rectangle of a UI object, placed in its parent's rectangle by anchors (fractions of the parent),
// a pivot (fraction of its own size), the anchored position (pivot relative to the anchor reference
// point) and the size delta (size beyond the anchors' span). Local scale and Euler rotation turn it
// about its pivot; rotations about X or Y are drawn as an orthographic projection, so a card turned
// about Y shows its width shrunk by the cosine. World space is the canvas's: canvas units, y up,
// origin at the canvas centre.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

    // The object's rectangle, or null.
    static RectTransform* Of(const Object* object);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return _localEuler; }
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetSizeDelta(Vec2 value);
    void SetLocalScale(Vec3 value);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, 1.0f}); }
    void SetLocalEulerAngles(Vec3 degrees);
    // Fills the parent (anchors 0..1, no size delta, centred).
    void Stretch();

    // Own rectangle in local space (relative to the pivot), lower-left corner and size.
    Rect GetRect() const;
    Vec2 Size() const;
    float Width() const { return Size().X; }
    float Height() const { return Size().Y; }
    // Sets the size along one axis whatever the anchors (Unity's SetSizeWithCurrentAnchors).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vec2 size);

    // The pivot in the parent's local space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 value);
    // The pivot in world (canvas) space.
    Vec2 Position() const;
    void SetPosition(Vec2 world);
    // Product of the scales up to the canvas (rotations ignored).
    Vec2 LossyScale() const;
    // Sum of the Euler angles up to the canvas (exact for turns about one axis).
    Vec3 WorldEulerAngles() const;

    Affine2D LocalMatrix() const;
    // Local space to world space.
    Affine2D WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // Whether a world point lies inside the rectangle (as drawn, turns included).
    bool ContainsWorldPoint(Vec2 world) const;

    RectTransform* ParentRect() const;
    // Re-parents the object; with worldPositionStays the rectangle keeps its place, turn and size on
    // screen, otherwise it keeps its local values.
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    void SetParent(Object* parent, bool worldPositionStays = true);

    void OnParentChanging(Object* newParent, bool worldPositionStays) override;
    void OnParentChanged(Object* oldParent, bool worldPositionStays) override;

    // Animations (tagged with the object, so destroying it kills them).
    Tween DoMove(Vec2 world, double duration);
    Tween DoAnchorPos(Vec2 anchored, double duration);
    Tween DoAnchorPosX(float x, double duration);
    Tween DoAnchorPosY(float y, double duration);
    Tween DoLocalMove(Vec2 local, double duration);
    Tween DoScale(Vec3 scale, double duration);
    Tween DoScale(float uniform, double duration) { return DoScale(Vec3{uniform, uniform, 1.0f}, duration); }
    Tween DoLocalRotate(Vec3 degrees, double duration);
    Tween DoSizeDelta(Vec2 size, double duration);

    // The 2x2 projection of an Euler rotation (degrees, Z then X then Y) onto the UI plane.
    static Affine2D RotationMatrix(Vec3 degrees);

private:
    Vec2 AnchorReference() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0.0f, 0.0f};
    Vec2 _sizeDelta{100.0f, 100.0f};
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
    Vec3 _localEuler{0.0f, 0.0f, 0.0f};

    struct Kept {
        Vec2 Position;
        Vec3 Euler;
        Vec2 Scale;
    };
    bool _hasKept = false;
    Kept _kept{};
};

} // namespace Engine

#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"

namespace Engine {

class RectTransform;

enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A keyboard step through the content: Up/Down, Page Up/Down, Home/End.
enum class ScrollStep : int { LineBack = 0, LineForward = 1, PageBack = 2, PageForward = 3, Start = 4, End = 5 };

// Scrolls its content inside its viewport: drag with inertia, the wheel, and (when zoomable) a
// two-finger pinch or Ctrl+wheel that scales the content about the point between the fingers.
// Elastic content springs back inside the viewport after a drag; clamped content never leaves it.
class ScrollView : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public IPinchHandler {
public:
    ScrollView() = default;
    // Settings only; content and viewport are set again on the copy.
    ScrollView(const ScrollView& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollView>(*this); }

    RectTransform* Content() const { return _content; }
    void SetContent(RectTransform* content) { _content = content; }
    // The visible window; the object's own rectangle when not set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }

    bool Horizontal = false;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    // Seconds-ish time constant of the spring back.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // Fraction of the speed left after one second.
    float DecelerationRate = 0.135f;
    // Canvas units per wheel step.
    float ScrollSensitivity = 60.0f;
    bool Zoomable = false;
    float MinZoom = 1.0f;
    float MaxZoom = 2.0f;

    float Zoom() const { return _zoom; }
    void SetZoom(float zoom, std::optional<Vec2> worldCenter = std::nullopt);
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _dragging; }
    // 0..1 per axis: (0, 1) is the top-left, as the content starts.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    // Moves the content one step along its scrolling axis (down or right is forward), a line being
    // ScrollSensitivity and a page the viewport less a line, never past either end. False when it
    // could not move (at that end already, or the content fits).
    bool Scroll(ScrollStep step);

    // Raised when the content moved (the normalized position).
    Event<Vec2> OnValueChanged;

    void Update(float deltaTime) override;
    // Every frame while dragged, gliding or springing back.
    std::optional<double> NextUpdateDue() const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void OnPinch(PointerEventData& data) override;

protected:
    // Derived views block panning (e.g. while two fingers pinch).
    virtual bool CanPan() const { return true; }

    // The content's bounds in viewport space, and how far it must move to sit inside the viewport.
    Rect ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    // The same whatever the movement type.
    Vec2 ClampOffset(Vec2 delta) const;
    void MoveContent(Vec2 viewportDelta);

private:
    Vec2 ContentPositionInViewport() const;
    Vec2 PointerInViewport(const PointerEventData& data) const;

    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    Vec2 _velocity{0, 0};
    float _zoom = 1.0f;
    bool _dragging = false;
    bool _settling = false; // the content moved in the last update
    Vec2 _dragStartPointer{0, 0};
    Vec2 _dragStartContent{0, 0};
    Vec2 _previousContent{0, 0};
    bool _hasPrevious = false;
};

} // namespace Engine

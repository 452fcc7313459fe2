#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace CorvaneLab {

// A scroll view the player zooms with two fingers: the zoom follows the change of distance between
// the fingers since the pinch began, clamped to [MinZoom, MaxZoom], and the content's scale eases
// toward it. Panning is off while two fingers pinch and until every finger is lifted.
class PinchableScrollRect : public Engine::ScrollView {
public:
    PinchableScrollRect();
    PinchableScrollRect(const PinchableScrollRect& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PinchableScrollRect>(*this); }

    float MinZoom = 1.0f;
    float MaxZoom = 2.0f;
    float ZoomLerpSpeed = 10.0f;
    // Whoever places the view gives it the unzoomed value.
    float CurrentZoom = 1.0f;
    bool Locked = false;
    std::function<void()> OnReleasedDrag;

    // The touches held now, in window pixels (default: the input system's fingers; tests give theirs).
    using TouchSource = std::function<std::vector<Engine::Vec2>()>;
    void SetTouchSource(TouchSource source) { _touches = std::move(source); }

    bool IsPinching() const { return _isPinching; }

    void OnCreate() override;
    void Update(float deltaTime) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

protected:
    bool CanPan() const override { return !_isPinching && !_blockPan; }

private:
    std::vector<Engine::Vec2> Touches() const;

    TouchSource _touches;
    bool _isPinching = false;
    bool _blockPan = false;
    float _initialPinchDistance = 0.0f;
    float _initialZoom = 1.0f;
    float _pinchThreshold = 0.001f;
};

} // namespace CorvaneLab

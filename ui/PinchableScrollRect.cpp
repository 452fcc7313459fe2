/*
 * Turns two held touches into a target zoom and eases the content's scale toward it. The first
 * update that sees two touches records their distance and the zoom of that moment, and later ones
 * scale the recorded zoom by the ratio of distances. The easing runs with or without a pinch, so
 * the content goes on settling after the fingers lift.
 */
#include "ui/PinchableScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

PinchableScrollRect::PinchableScrollRect() { Zoomable = false; }

// The touch source, the release callback and the pinch state are not copied: a clone starts with
// their defaults.
PinchableScrollRect::PinchableScrollRect(const PinchableScrollRect& other)
    : Engine::ScrollView(other),
      MinZoom(other.MinZoom),
      MaxZoom(other.MaxZoom),
      ZoomLerpSpeed(other.ZoomLerpSpeed),
      CurrentZoom(other.CurrentZoom),
      Locked(other.Locked) {}

void PinchableScrollRect::OnCreate() {
    Engine::ScrollView::OnCreate();
    if (Engine::InputSystem* input = Engine::InputSystem::Current()) input->SetMultiTouchEnabled(true);
}

std::vector<Engine::Vec2> PinchableScrollRect::Touches() const {
    if (_touches) return _touches();
    Engine::InputSystem* input = Engine::InputSystem::Current();
    if (input == nullptr || input->TouchCount() == 0) return {};
    return input->PointerPositions();
}

void PinchableScrollRect::Update(float deltaTime) {
    Engine::ScrollView::Update(deltaTime);
    Engine::RectTransform* content = Content();
    if (Locked || content == nullptr) return;
    const std::vector<Engine::Vec2> touches = Touches();
    if (touches.size() == 2) {
        const float distance = std::hypot(touches[1].X - touches[0].X, touches[1].Y - touches[0].Y);
        if (!_isPinching) {
            _isPinching = true;
            _blockPan = true;
            // At least 1, so that two touches on one point cannot cause a division by zero below.
            _initialPinchDistance = std::max(distance, 1.0f);
            _initialZoom = CurrentZoom;
            StopMovement();
        }
        // Worked out from the pinch's start, so rounding does not build up: from 200 px at zoom
        // 1.0, 300 px gives 1.5, and 500 px gives 2.5, cut to a MaxZoom of 2.0.
        CurrentZoom = std::clamp(_initialZoom * (distance / _initialPinchDistance), MinZoom, MaxZoom);
    } else {
        _isPinching = false;
        if (touches.empty()) _blockPan = false;
    }
    const Engine::Vec3 scale = content->LocalScale();
    if (std::abs(scale.X - CurrentZoom) > _pinchThreshold || std::abs(scale.Y - CurrentZoom) > _pinchThreshold) {
        // At speed 10 a frame of 0.016 s closes 16% of the gap; the cap at 1 keeps a long frame
        // from overshooting.
        const float t = std::clamp(ZoomLerpSpeed * deltaTime, 0.0f, 1.0f);
        content->SetLocalScale(Engine::Vec3{scale.X + (CurrentZoom - scale.X) * t, scale.Y + (CurrentZoom - scale.Y) * t,
                                            scale.Z});
    }
}

void PinchableScrollRect::OnEndDrag(Engine::PointerEventData& data) {
    Engine::ScrollView::OnEndDrag(data);
    if (OnReleasedDrag) OnReleasedDrag();
}

} // namespace CorvaneLab

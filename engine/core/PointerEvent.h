#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

enum class PointerEventType : std::uint8_t { Down = 0, Move = 1, Up = 2, Wheel = 3, Cancel = 4 };

// One pointer event in window coordinates (logical pixels, origin top-left, y down). The mouse is
// pointer 0; touch fingers get ids from 1.
struct PointerEvent {
    PointerEventType Type = PointerEventType::Move;
    int PointerId = 0;
    Vec2 Position;
    Vec2 WheelDelta;   // Wheel only: +Y scrolls up / zooms in
    bool Ctrl = false; // Ctrl held: Ctrl+wheel stands in for a two-finger pinch
};

} // namespace Engine

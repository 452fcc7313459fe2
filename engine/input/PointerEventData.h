#pragma once
#include "engine/core/Math.h"

namespace Engine {

class Object;
class Canvas;

// What a UI handler is told about a pointer. Screen positions are window pixels (y down); world
// positions are canvas units (y up) in the canvas that was hit, so they can be given straight to
// RectTransform::SetPosition.
struct PointerEventData {
    int PointerId = 0;
    Vec2 ScreenPosition;
    Vec2 WorldPosition;
    Vec2 PressScreenPosition;
    Vec2 PressWorldPosition;
    // Movement since the previous event of this pointer, in window pixels and in canvas units.
    Vec2 ScreenDelta;
    Vec2 WorldDelta;
    // The object whose handler took the press, the drag, and the topmost object under the pointer now
    // (during a drag, the dragged object and what is below it are skipped, so this is the drop target).
    Object* PointerPress = nullptr;
    Object* PointerDrag = nullptr;
    Object* PointerCurrentRaycast = nullptr;
    Canvas* EventCanvas = nullptr;
    bool Dragging = false;
    // Wheel steps (+Y up) for scroll handlers.
    Vec2 ScrollDelta;
    // Pinch: the factor by which the distance between the two fingers changed since the previous
    // pinch event, and the point between them.
    float PinchFactor = 1.0f;
    Vec2 PinchScreenCenter;
    Vec2 PinchWorldCenter;
    // Set by a handler to keep the event from going further (e.g. to the parent scroll view).
    bool Used = false;
};

} // namespace Engine

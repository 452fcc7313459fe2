#pragma once
#include "engine/core/Math.h"

namespace Engine {
class Graphic;
class RectTransform;
}

namespace CorvaneLab {

// One-component changes of rectangles and colours.
namespace RectUtils {

void SetSizeDeltaX(Engine::RectTransform& rect, float x);
void SetSizeDeltaY(Engine::RectTransform& rect, float y);
// The middle of the top edge in world space.
Engine::Vec2 GetWorldPositionOfTop(const Engine::RectTransform& rect);
void SetAnchoredPositionX(Engine::RectTransform& rect, float value);
void SetAnchoredPositionY(Engine::RectTransform& rect, float value);
void SetAnchorMaxY(Engine::RectTransform& rect, float value);
// Keeps the colour, sets its alpha.
void SetAlpha(Engine::Graphic& graphic, float value);

} // namespace RectUtils

} // namespace CorvaneLab

/*
 * Changes one component of a rectangle's or graphic's value by reading the whole value, replacing
 * that part and writing it back, so the other components keep what they had.
 */
#include "ui/RectUtils.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneLab::RectUtils {

void SetSizeDeltaX(Engine::RectTransform& rect, float x) { rect.SetSizeDelta({x, rect.SizeDelta().Y}); }

void SetSizeDeltaY(Engine::RectTransform& rect, float y) { rect.SetSizeDelta({rect.SizeDelta().X, y}); }

Engine::Vec2 GetWorldPositionOfTop(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    // Averaging both corners also holds for a rotated rectangle: top corners at (0, 10) and (4,
    // 12) give (2, 11).
    return {(corners[1].X + corners[2].X) * 0.5f, (corners[1].Y + corners[2].Y) * 0.5f};
}

void SetAnchoredPositionX(Engine::RectTransform& rect, float value) {
    rect.SetAnchoredPosition({value, rect.AnchoredPosition().Y});
}

void SetAnchoredPositionY(Engine::RectTransform& rect, float value) {
    rect.SetAnchoredPosition({rect.AnchoredPosition().X, value});
}

void SetAnchorMaxY(Engine::RectTransform& rect, float value) { rect.SetAnchorMax({rect.AnchorMax().X, value}); }

void SetAlpha(Engine::Graphic& graphic, float value) {
    Engine::Color colour = graphic.GetColor();
    colour.A = value;
    graphic.SetColor(colour);
}

} // namespace CorvaneLab::RectUtils

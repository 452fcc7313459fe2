/*
 * Colours a round badge and writes its value. Each part is optional and a null one is skipped, so
 * a badge without a border still takes its other colours; colours and value can be set in either
 * order.
 */
#include "table/PointCircleControl.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/GradientInfo.h"

namespace CorvaneLab {

void PointCircleControl::ApplyColors(const GradientInfo& background, const Engine::Color& border,
                                     const Engine::Color& text) {
    if (Gradient) Gradient->SetGradientColors(background.StartColor, background.EndColor);
    // The border is a slightly larger disc behind the gradient.
    if (Border) Border->SetColor(border);
    if (Text) Text->SetColor(text);
}

void PointCircleControl::SetValueText(const std::string& value) {
    if (Text) Text->SetText(value);
}

} // namespace CorvaneLab

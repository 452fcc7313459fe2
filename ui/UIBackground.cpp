/*
 * Works out a size that covers the canvas from the screen's pixels and the sprite's aspect, then
 * applies it to the image's rectangle; with no image, canvas or sprite the size is left alone.
 */
#include "ui/UIBackground.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

Engine::Vec2 UIBackground::CoverSize(float sw, float sh, float referenceHeight, float w, float h, float padding) {
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return {0, 0};
    // A 2000 x 1000 screen with reference height 1000, a square picture and padding 4 gives 2004 x
    // 2004; a 1000 x 2000 screen gives 1004 x 1004.
    if (sw / sh >= w / h) {
        const float width = padding + referenceHeight * sw / sh;
        return {width, width * h / w};
    }
    return {(referenceHeight + padding) * w / h, referenceHeight + padding};
}

void UIBackground::Fit() {
    if (Image == nullptr) Image = GetComponent<Engine::Image>();
    if (Image == nullptr || Scaler == nullptr || !Image->GetSprite()) return;
    const Engine::SpritePtr& sprite = Image->GetSprite();
    const Engine::Vec2 pixels = Scaler->PixelSize();
    const Engine::Vec2 size = CoverSize(pixels.X, pixels.Y, Scaler->ReferenceResolution().Y, sprite->Width,
                                        sprite->Height, SafePadding);
    if (auto* rect = Image->GetComponent<Engine::RectTransform>()) rect->SetSize(size);
}

} // namespace CorvaneLab

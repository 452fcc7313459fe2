/*
 * Turns a safe area in pixels into anchor fractions on the target rectangle. Start records the
 * current screen state and adjusts once; Update compares each frame with that record and calls
 * Adjust only on a difference. The two sources are static, so one SetSources call serves every
 * instance.
 */
#include "ui/AdjustableContent.h"

#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

AdjustableContent::SafeAreaSource& AdjustableContent::SafeArea() {
    // A function-local static is built on first use, so SetSources may run at any point in
    // startup. An empty source makes callers use the device's own safe area.
    static SafeAreaSource source;
    return source;
}

AdjustableContent::BannerHeightSource& AdjustableContent::BannerHeight() {
    static BannerHeightSource source;
    return source;
}

void AdjustableContent::SetSources(SafeAreaSource safeArea, BannerHeightSource bannerHeight) {
    SafeArea() = std::move(safeArea);
    BannerHeight() = std::move(bannerHeight);
}

AdjustableContent::Orientation AdjustableContent::CurrentOrientation() const {
    // A square screen counts as portrait.
    return Engine::DeviceInfo::ScreenHeight() >= Engine::DeviceInfo::ScreenWidth() ? Orientation::Portrait
                                                                                   : Orientation::Landscape;
}

void AdjustableContent::Start() {
    if (Area == nullptr) Area = GetComponent<Engine::RectTransform>();
    _lastOrientation = CurrentOrientation();
    _lastWidth = Engine::DeviceInfo::ScreenWidth();
    _lastHeight = Engine::DeviceInfo::ScreenHeight();
    _lastSafeArea = SafeArea() ? SafeArea()() : Engine::DeviceInfo::SafeArea();
    Adjust(AdjustReason::Update);
}

void AdjustableContent::Update(float) {
    const Engine::DeviceInfo::Rect safe = SafeArea() ? SafeArea()() : Engine::DeviceInfo::SafeArea();
    const int width = Engine::DeviceInfo::ScreenWidth(), height = Engine::DeviceInfo::ScreenHeight();
    std::optional<AdjustReason> reason;
    // Turning a phone usually changes the size too, so orientation is tested first and a single
    // reason is reported. Without IsMobile, a turn shows up as one of the other two reasons.
    if (IsMobile && CurrentOrientation() != _lastOrientation) reason = AdjustReason::OrientationChanged;
    else if (!(safe == _lastSafeArea)) reason = AdjustReason::SafeAreaChanged;
    else if (width != _lastWidth || height != _lastHeight) reason = AdjustReason::ScreenSizeChanged;
    if (!reason) return;
    _lastOrientation = CurrentOrientation();
    _lastSafeArea = safe;
    _lastWidth = width;
    _lastHeight = height;
    Adjust(*reason);
}

void AdjustableContent::Adjust(AdjustReason) {
    if (Area == nullptr) return;
    Engine::DeviceInfo::Rect safe = SafeArea() ? SafeArea()() : Engine::DeviceInfo::SafeArea();
    Engine::Vec2 pixels{static_cast<float>(Engine::DeviceInfo::ScreenWidth()),
                        static_cast<float>(Engine::DeviceInfo::ScreenHeight())};
    if (DrawLayer) pixels = DrawLayer->PixelSize();
    // Guards the divisions below against a canvas that has no size yet.
    if (pixels.X <= 0 || pixels.Y <= 0) return;
    // A switched-off axis spans the full canvas, giving anchors 0 and 1; the banner is then
    // ignored for height.
    if (!AdjustHeight) {
        safe.Y = 0;
        safe.Height = pixels.Y;
    }
    if (!AdjustWidth) {
        safe.X = 0;
        safe.Width = pixels.X;
    }
    const float banner = AdjustHeight && BannerHeight() ? BannerHeight()() : 0.0f;
    // The banner raises only the bottom edge. On a 1000 by 2000 canvas with safe Y 100, safe
    // height 1800 and banner 100, the vertical anchors are 200/2000 = 0.1 and 1900/2000 = 0.95.
    Area->SetAnchors({safe.X / pixels.X, (safe.Y + banner) / pixels.Y},
                     {(safe.X + safe.Width) / pixels.X, (safe.Y + safe.Height) / pixels.Y});
}

} // namespace CorvaneLab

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

Engine::DeviceInfo::Rect AdjustableContent::CurrentSafeArea() const {
    if (SafeAreaFrom) return SafeAreaFrom();
    return SafeArea() ? SafeArea()() : Engine::DeviceInfo::SafeArea();
}

float AdjustableContent::CurrentBannerHeight() const {
    if (!AdjustHeight) return 0.0f;
    if (BannerHeightFrom) return BannerHeightFrom();
    return BannerHeight() ? BannerHeight()() : 0.0f;
}

Engine::Vec2 AdjustableContent::ScreenPixels() const {
    // The screen the safe area is measured on (the host keeps it at the window's pixels); the draw
    // layer's picture may lag a frame behind a resize.
    return {static_cast<float>(Engine::DeviceInfo::ScreenWidth()), static_cast<float>(Engine::DeviceInfo::ScreenHeight())};
}

void AdjustableContent::Start() {
    if (Area == nullptr) Area = GetComponent<Engine::RectTransform>();
    _lastOrientation = CurrentOrientation();
    _lastScreen = ScreenPixels();
    _lastSafeArea = CurrentSafeArea();
    _lastBanner = CurrentBannerHeight();
    Adjust(AdjustReason::Update);
}

void AdjustableContent::Update(float) {
    if (!IsStarted()) return;
    const Engine::DeviceInfo::Rect safe = CurrentSafeArea();
    const float banner = CurrentBannerHeight();
    const Engine::Vec2 screen = ScreenPixels();
    std::optional<AdjustReason> reason;
    if (IsMobile && CurrentOrientation() != _lastOrientation) reason = AdjustReason::OrientationChanged;
    else if (!(safe == _lastSafeArea) || banner != _lastBanner) reason = AdjustReason::SafeAreaChanged;
    else if (!(screen == _lastScreen)) reason = AdjustReason::ScreenSizeChanged;
    if (!reason) return;
    _lastOrientation = CurrentOrientation();
    _lastSafeArea = safe;
    _lastBanner = banner;
    _lastScreen = screen;
    Adjust(*reason);
}

void AdjustableContent::Adjust(AdjustReason) {
    if (Area == nullptr) return;
    Engine::DeviceInfo::Rect safe = CurrentSafeArea();
    const Engine::Vec2 pixels = ScreenPixels();
    if (pixels.X <= 0 || pixels.Y <= 0) return;
    if (!AdjustHeight) {
        safe.Y = 0;
        safe.Height = pixels.Y;
    }
    if (!AdjustWidth) {
        safe.X = 0;
        safe.Width = pixels.X;
    }
    const float banner = CurrentBannerHeight();
    Area->SetAnchors({safe.X / pixels.X, (safe.Y + banner) / pixels.Y},
                     {(safe.X + safe.Width) / pixels.X, (safe.Y + safe.Height) / pixels.Y});
}

} // namespace CorvaneLab

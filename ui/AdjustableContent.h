#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {
class Canvas;
class RectTransform;
}

namespace CorvaneLab {

enum class AdjustReason : int { Update = 0, OrientationChanged = 1, SafeAreaChanged = 2, ScreenSizeChanged = 3 };

// Keeps its rectangle inside the device's safe area and above the advertising banner: its anchors
// follow the safe area (screen pixels, y from the bottom) as fractions of the screen's pixel size
// (the device's screen, which the host keeps at the window's drawable size).
// Adjusts when it starts and whenever the orientation (on a phone), safe area, banner or screen size
// changes, checked every frame and in the layout pass (so a resized window is drawn adjusted).
class AdjustableContent : public Engine::Component, public Engine::ILayoutSelfController {
public:
    AdjustableContent() = default;
    AdjustableContent(const AdjustableContent& other) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AdjustableContent>(*this); }

    using SafeAreaSource = std::function<Engine::DeviceInfo::Rect()>;
    using BannerHeightSource = std::function<float()>;

    // Where the safe area and the banner height come from (the native bridge); the device's safe area
    // and no banner until set.
    static void SetSources(SafeAreaSource safeArea, BannerHeightSource bannerHeight);

    // This content's own sources, when set (the scene's native bridge); otherwise the shared ones.
    SafeAreaSource SafeAreaFrom;
    BannerHeightSource BannerHeightFrom;

    // The canvas it is drawn in.
    Engine::Canvas* DrawLayer = nullptr;
    Engine::RectTransform* Area = nullptr;
    bool AdjustWidth = true;
    bool AdjustHeight = true;
    // Phones turn; a desktop window only resizes.
    bool IsMobile = false;

    void Start() override;
    void Update(float deltaTime) override;
    void SetLayout() override { Update(0.0f); }
    virtual void Adjust(AdjustReason reason);

private:
    enum class Orientation : int { Portrait = 0, Landscape = 1 };
    Orientation CurrentOrientation() const;
    Engine::DeviceInfo::Rect CurrentSafeArea() const;
    float CurrentBannerHeight() const;
    Engine::Vec2 ScreenPixels() const;
    static SafeAreaSource& SafeArea();
    static BannerHeightSource& BannerHeight();

    Orientation _lastOrientation = Orientation::Portrait;
    Engine::Vec2 _lastScreen{};
    Engine::DeviceInfo::Rect _lastSafeArea{};
    float _lastBanner = 0.0f;
};

} // namespace CorvaneLab

#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/DeviceInfo.h"

namespace Engine {
class Canvas;
class RectTransform;
}

namespace CorvaneLab {

enum class AdjustReason : int { Update = 0, OrientationChanged = 1, SafeAreaChanged = 2, ScreenSizeChanged = 3 };

// Keeps its rectangle inside the device's safe area and above the advertising banner: its anchors
// follow the safe area (screen pixels, y from the bottom) as fractions of the canvas's pixel size.
// Adjusts when it starts and whenever the orientation (on a phone), safe area or screen size changes.
class AdjustableContent : public Engine::Component {
public:
    AdjustableContent() = default;
    AdjustableContent(const AdjustableContent& other) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AdjustableContent>(*this); }

    using SafeAreaSource = std::function<Engine::DeviceInfo::Rect()>;
    using BannerHeightSource = std::function<float()>;

    // Where the safe area and the banner height come from (the native bridge); the device's safe area
    // and no banner until set.
    static void SetSources(SafeAreaSource safeArea, BannerHeightSource bannerHeight);

    Engine::Canvas* DrawLayer = nullptr;
    Engine::RectTransform* Area = nullptr;
    bool AdjustWidth = true;
    bool AdjustHeight = true;
    // Phones turn; a desktop window only resizes.
    bool IsMobile = false;

    void Start() override;
    void Update(float deltaTime) override;
    virtual void Adjust(AdjustReason reason);

private:
    enum class Orientation : int { Portrait = 0, Landscape = 1 };
    Orientation CurrentOrientation() const;
    static SafeAreaSource& SafeArea();
    static BannerHeightSource& BannerHeight();

    Orientation _lastOrientation = Orientation::Portrait;
    int _lastWidth = 0;
    int _lastHeight = 0;
    Engine::DeviceInfo::Rect _lastSafeArea{};
};

} // namespace CorvaneLab

// Content in the safe area: the adjustable area follows its own sources (the banner coming and going
// included) every frame and in the layout pass, and a reference layout is scaled whole into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/core/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/AdjustableContent.h"
#include "ui/ReferenceContentFitter.h"

namespace CorvaneLab {
namespace {

using Engine::Vec2;

TEST(SafeAreaLayout, AReferenceLayoutIsScaledWholeIntoItsParentAndNeverGrown) {
    struct Case {
        const char* Name;
        Vec2 Parent;
        Vec2 Size;
        float Scale;
    };
    const Case cases[] = {
        {"the reference itself", {1920, 1080}, {1920, 1080}, 1.0f},
        {"wider (an expanding canvas at 21:9)", {2560, 1080}, {2560, 1080}, 1.0f},
        {"taller (4:3)", {1920, 1440}, {1920, 1440}, 1.0f},
        {"lower: above a banner", {1920, 993.6f}, {1920 / 0.92f, 1080}, 0.92f},
        {"narrower and lower: inside insets", {1520, 780}, {1520 / (780.0f / 1080), 1080}, 780.0f / 1080},
        {"narrow and tall", {960, 1080}, {1920, 2160}, 0.5f},
    };
    for (const Case& c : cases) {
        const ReferenceContentFitter::Fit fit = ReferenceContentFitter::FitInto(c.Parent, {1920, 1080});
        EXPECT_NEAR(fit.Scale, c.Scale, 1e-4f) << c.Name;
        EXPECT_NEAR(fit.Size.X, c.Size.X, 0.05f) << c.Name;
        EXPECT_NEAR(fit.Size.Y, c.Size.Y, 0.05f) << c.Name;
        // Drawn, it covers the parent exactly.
        EXPECT_NEAR(fit.Size.X * fit.Scale, c.Parent.X, 0.05f) << c.Name;
        EXPECT_NEAR(fit.Size.Y * fit.Scale, c.Parent.Y, 0.05f) << c.Name;
    }
}

TEST(SafeAreaLayout, TheAreaFollowsTheSafeAreaAndTheBannerAndTheContentFitsInsideIt) {
    Engine::App app{Engine::Clock::Mode::Virtual};
    Engine::DeviceInfo::SetScreenSize(1920, 1080);
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas(app.GetScene(), "canvas", {1920, 1080});
    canvas->SetScreen({1920, 1080}, {1920, 1080});
    Engine::RectTransform* area = Engine::UiBuilder::CreateRect(canvas->GetObject(), "area");
    area->Stretch();
    auto* adjustable = area->GetObject()->AddComponent<AdjustableContent>();
    Engine::DeviceInfo::Rect safe{200, 150, 1520, 780};
    float banner = 0.0f;
    adjustable->SafeAreaFrom = [&safe] { return safe; };
    adjustable->BannerHeightFrom = [&banner] { return banner; };
    Engine::RectTransform* content = Engine::UiBuilder::CreateRect(area->GetObject(), "content");
    content->GetObject()->AddComponent<ReferenceContentFitter>();
    Engine::RectTransform* corner = Engine::UiBuilder::CreateRect(content->GetObject(), "corner", {100, 100}, {910, 490});
    app.StepFrames(1);

    const auto screenBox = [&](const Engine::RectTransform* rt) {
        Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (const Vec2& w : rt->GetWorldCorners()) {
            const Vec2 p = canvas->WorldToScreen(w);
            low = {std::min(low.X, p.X), std::min(low.Y, p.Y)};
            high = {std::max(high.X, p.X), std::max(high.Y, p.Y)};
        }
        return std::pair{low, high};
    };
    // A control in the reference's top-right corner: at the safe area's top, inside its right edge
    // (the area is wider than the reference's shape), scaled by 780/1080.
    auto [low, high] = screenBox(corner);
    EXPECT_NEAR(low.Y, 150, 0.5f);
    EXPECT_NEAR(high.X, 960 + 960 * 780.0f / 1080, 0.5f);
    EXPECT_LE(high.X, 1720.0f);

    // A banner appears: the next frame the area rises by its height, and the content with it.
    banner = 86.4f;
    app.StepFrames(1);
    EXPECT_NEAR(area->AnchorMin().Y, (150 + 86.4f) / 1080, 1e-5f);
    EXPECT_NEAR(screenBox(content).second.Y, 1080 - 150 - 86.4f, 0.5f);
    // The safe area changes between frames: the layout pass before drawing already has it.
    safe = {0, 0, 1920, 1080};
    banner = 0.0f;
    Engine::UiLayout::Rebuild(canvas->GetObject());
    EXPECT_NEAR(area->AnchorMin().Y, 0.0f, 1e-6f);
    EXPECT_NEAR(content->LocalScale().X, 1.0f, 1e-6f);
}

} // namespace
} // namespace CorvaneLab

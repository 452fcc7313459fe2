/*
 * Reads and writes the window's size, position and fullscreen flag as integers, checking size and
 * position as pairs on load so that half of a pair is never used alone.
 */
#include "engine/platform/WindowPlacementStore.h"

#include "engine/platform/IPreferenceStore.h"

namespace Engine {
namespace {
constexpr const char* WidthKey = "WindowWidth";
constexpr const char* HeightKey = "WindowHeight";
constexpr const char* XKey = "WindowX";
constexpr const char* YKey = "WindowY";
constexpr const char* FullscreenKey = "WindowFullscreen";
constexpr int MaxSide = 16384;
constexpr int MaxOffset = 100000;
} // namespace

WindowPlacement WindowPlacementStore::Load(const IPreferenceStore& store,
                                                   const WindowPlacement& defaults) {
    WindowPlacement placement = defaults;
    // A missing key reads as 0, which is below the minimum and so keeps the default size.
    const int width = store.GetInt(WidthKey, 0);
    const int height = store.GetInt(HeightKey, 0);
    if (width >= MinWidth && width <= MaxSide && height >= MinHeight && height <= MaxSide) {
        placement.Width = width;
        placement.Height = height;
    }
    // 0 is a real position, so presence has to be tested separately from the value.
    if (store.HasKey(XKey) && store.HasKey(YKey)) {
        const int x = store.GetInt(XKey, 0), y = store.GetInt(YKey, 0);
        if (x > -MaxOffset && x < MaxOffset && y > -MaxOffset && y < MaxOffset) {
            placement.X = x;
            placement.Y = y;
        }
    }
    placement.Fullscreen = store.GetInt(FullscreenKey, defaults.Fullscreen ? 1 : 0) != 0;
    return placement;
}

void WindowPlacementStore::Save(IPreferenceStore& store, const WindowPlacement& placement) {
    store.Transact([&] {
        store.SetInt(WidthKey, placement.Width);
        store.SetInt(HeightKey, placement.Height);
        // Without both coordinates the position keys are left untouched, and a position saved
        // earlier stays in the store.
        if (placement.X && placement.Y) {
            store.SetInt(XKey, *placement.X);
            store.SetInt(YKey, *placement.Y);
        }
        store.SetInt(FullscreenKey, placement.Fullscreen ? 1 : 0);
    });
}

} // namespace Engine

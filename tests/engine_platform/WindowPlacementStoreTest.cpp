/*
 * Saves a window placement to an in-memory store and loads it back, then spoils one stored key at
 * a time to see which parts fall back to the defaults.
 */
#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/WindowPlacementStore.h"

using namespace Engine;

TEST(WindowPlacementStore, APlacementComesBackAndImplausibleValuesFallBackToTheDefault) {
    WindowPlacement defaults;
    defaults.Width = 1280;
    defaults.Height = 720;
    MemoryPreferenceStore store;
    EXPECT_EQ(WindowPlacementStore::Load(store, defaults), defaults) << "nothing stored yet";

    WindowPlacement placed;
    placed.Width = 1000;
    placed.Height = 640;
    placed.X = -300;  // on a screen left of the main one
    placed.Y = 40;
    placed.Fullscreen = true;
    WindowPlacementStore::Save(store, placed);
    EXPECT_EQ(WindowPlacementStore::Load(store, defaults), placed);

    struct Case {
        const char* Key;
        int Value;
    };
    // One bad dimension discards both: with width 100 and height 640 stored, Load gives 1280 by
    // 720, yet X stays -300. The last width is 1 << 20 = 1048576.
    for (const Case& c : {Case{"WindowWidth", 100}, Case{"WindowHeight", -5}, Case{"WindowWidth", 1 << 20}}) {
        // Saving again repairs the key the previous row spoiled.
        WindowPlacementStore::Save(store, placed);
        store.SetInt(c.Key, c.Value);
        const WindowPlacement loaded = WindowPlacementStore::Load(store, defaults);
        EXPECT_EQ(loaded.Width, defaults.Width) << c.Key << "=" << c.Value;
        EXPECT_EQ(loaded.Height, defaults.Height) << c.Key << "=" << c.Value;
        EXPECT_EQ(loaded.X, placed.X);
    }
    store.DeleteKey("WindowY");
    EXPECT_FALSE(WindowPlacementStore::Load(store, defaults).X.has_value()) << "half a position is none";
}

#pragma once
#include "engine/core/WindowPlacement.h"

namespace Engine {

class IPreferenceStore;

// Keeps the window's placement in the preference store between starts ("WindowWidth", "WindowHeight",
// "WindowX", "WindowY", "WindowFullscreen"). A missing or implausible value falls back to the default.
class WindowPlacementStore {
public:
    static constexpr int MinWidth = 320;
    static constexpr int MinHeight = 240;

    static WindowPlacement Load(const IPreferenceStore& store, const WindowPlacement& defaults);
    static void Save(IPreferenceStore& store, const WindowPlacement& placement);
};

} // namespace Engine

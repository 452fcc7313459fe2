#pragma once
#include <optional>

namespace Engine {

// Where the desktop window sits: its size and position as a window (kept while it is full screen or
// maximised, so leaving full screen restores them) and whether it is full screen.
struct WindowPlacement {
    int Width = 0;
    int Height = 0;
    std::optional<int> X;  // none: centred on the screen
    std::optional<int> Y;
    bool Fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

} // namespace Engine

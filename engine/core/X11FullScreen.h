#pragma once

struct SDL_Window;

namespace Engine::X11FullScreen {

// Full screen on an X server with no window manager to apply it (SDL then only marks the window full
// screen and leaves it where it was): moves and sizes the window over its display, above the others.
// Nothing where a window manager does it, or off X. True when it moved the window.
bool CoverDisplayIfUnmanaged(SDL_Window* window);

} // namespace Engine::X11FullScreen

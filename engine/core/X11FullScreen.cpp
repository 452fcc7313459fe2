// Xlib's macros (None, Bool, Status...) stay in this file: it is compiled on its own.
#include "engine/core/X11FullScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#if defined(GIN_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace Engine::X11FullScreen {
namespace {

// Whether a window manager runs that can put a window in full screen: the root names its check window
// and lists _NET_WM_STATE_FULLSCREEN as supported. Without one, SDL only marks the window full screen.
bool X11ManagerDoesFullscreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool managed = XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                                      &data) == Success &&
                   count == 1;
    if (data) XFree(data);
    if (!managed) return false;
    data = nullptr;
    bool listed = false;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        listed = std::find(atoms, atoms + count, fullscreen) != atoms + count;
    }
    if (data) XFree(data);
    return listed;
}

} // namespace

bool CoverDisplayIfUnmanaged(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    if (X11ManagerDoesFullscreen(display)) return false;
    SDL_Rect bounds;
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) return false;
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(display, info.info.x11.window);
    XFlush(display);
    return true;
}

} // namespace Engine::X11FullScreen

#else

namespace Engine::X11FullScreen {
bool CoverDisplayIfUnmanaged(SDL_Window*) { return false; }
} // namespace Engine::X11FullScreen

#endif

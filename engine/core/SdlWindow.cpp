#include "engine/core/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/X11FullScreen.h"

namespace Engine {

bool SdlWindow::IsDisplayAvailable() {
#if !defined(__linux__)
    return true;  // the display servers named below are the Linux ones
#endif
    // A variable that is set but empty counts as absent. Only the environment is read; no display
    // is contacted.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

namespace {

// Whether a window at this rectangle would show at least a corner one can grab on some display.
bool IsOnSomeDisplay(int x, int y, int width, int height) {
    // The overlap must reach 64 in both directions on a single display. On a 1920 wide display, a
    // 1280 wide window at x = 1900 shows 20 and is refused; at x = 1800 it shows 120, which is
    // wide enough.
    constexpr int Grab = 64;
    const SDL_Rect window{x, y, width, height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        // The usable area leaves out docks and taskbars; the full bounds stand in when it cannot
        // be read, and a display that gives neither is passed over.
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0 && SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        SDL_Rect overlap;
        if (SDL_IntersectRect(&window, &bounds, &overlap) && overlap.w >= Grab && overlap.h >= Grab) return true;
    }
    return false;
}


} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height, std::string& error) {
    WindowPlacement placement;
    placement.Width = width;
    placement.Height = height;
    return Create(title, placement, error);
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, const WindowPlacement& placement,
                                             std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    // Touch is reported as touch; the synthetic mouse events it would add are dropped in Translate.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (placement.X && placement.Y && IsOnSomeDisplay(*placement.X, *placement.Y, placement.Width, placement.Height)) {
        x = *placement.X;
        y = *placement.Y;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, placement.Width, placement.Height, flags);
    if (!window) {
        error = std::string("The window could not be created: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL starts with text input on; it is turned on only while a field is edited.
    SDL_StopTextInput();
    std::unique_ptr<SdlWindow> created(new SdlWindow(window));
    created->_windowed = placement;
    created->_windowed.Fullscreen = false;
    if (x != SDL_WINDOWPOS_CENTERED) {
        created->_windowed.X = x;
        created->_windowed.Y = y;
    } else {
        created->_windowed.X.reset();
        created->_windowed.Y.reset();
    }
    created->RecordWindowedPlacement();
    created->FillScreenIfUnmanaged();
    return created;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both
// kinds.
bool SdlWindow::IsFullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) RecordWindowedPlacement();
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    FillScreenIfUnmanaged();
    if (!fullscreen && _windowed.Width > 0 && _windowed.Height > 0) {
        SDL_SetWindowSize(_window, _windowed.Width, _windowed.Height);
        // A window that started full screen has no place of its own yet: the middle of its display.
        if (_windowed.X && _windowed.Y) SDL_SetWindowPosition(_window, *_windowed.X, *_windowed.Y);
        else SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    PlacementChanged.Invoke();
}

WindowPlacement SdlWindow::Placement() const {
    WindowPlacement placement = _windowed;
    placement.Fullscreen = IsFullscreen();
    return placement;
}

void SdlWindow::FillScreenIfUnmanaged() {
    if (IsFullscreen()) X11FullScreen::CoverDisplayIfUnmanaged(_window);
}

void SdlWindow::RecordWindowedPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    // Maximised, minimised and fullscreen sizes must not overwrite the geometry to return to.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GetWindowPosition(_window, &x, &y);
    _windowed.Width = w;
    _windowed.Height = h;
    _windowed.X = x;
    _windowed.Y = y;
}

SdlWindow::~SdlWindow() {
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Counted in pixels, which can differ from window units on a high-density display: at a scale of
// 2, a 1280 x 720 window can have 2560 x 1440 here.
Vec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::PumpEvents(IBackendEvents& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, events);
}

// The null pointer leaves the event in the queue, so the next PumpEvents still sees it.
void SdlWindow::WaitForEvents(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

void SdlWindow::Wake() {
    SDL_Event event{};
    // Translate ignores this event; its arrival alone ends WaitForEvents. SDL_PushEvent may be
    // called from another thread.
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void SdlWindow::SetTextInputActive(bool active) {
    if (active == _textInput) return;
    _textInput = active;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Returns true when the key belongs to the edited field, and Translate then sends no KeyEvent.
// That covers releases too, though only presses send an edit. V without Ctrl is left to the normal
// path.
bool SdlWindow::TranslateEditingKey(const SDL_Event& event, IBackendEvents& events) {
    const SDL_Keycode sym = event.key.keysym.sym;
    const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
    TextInputEvent edit;
    switch (sym) {
    case SDLK_BACKSPACE: edit.Edit = TextEdit::Backspace; break;
    case SDLK_DELETE: edit.Edit = TextEdit::Delete; break;
    case SDLK_LEFT: edit.Edit = TextEdit::Left; break;
    case SDLK_RIGHT: edit.Edit = TextEdit::Right; break;
    case SDLK_HOME: edit.Edit = TextEdit::Home; break;
    case SDLK_END: edit.Edit = TextEdit::End; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: edit.Edit = TextEdit::Submit; break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: edit.Edit = TextEdit::Cancel; break;
    case SDLK_v:
        if (!ctrl) return false;
        if (char* clip = SDL_GetClipboardText()) {
            edit.Text = clip;
            SDL_free(clip);
        }
        break;
    default: return false;
    }
    // Held keys repeat (a held backspace keeps deleting); releases carry nothing.
    if (event.type == SDL_KEYDOWN && (edit.Edit != TextEdit::Insert || !edit.Text.empty())) events.OnTextInput(edit);
    return true;
}

// Maps SDL's finger ids to small pointer ids. With A on 1 and B on 2, lifting A frees 1; a third
// finger then gets 1 while B keeps 2. The release of an unknown finger gets a free id that is not
// stored.
int SdlWindow::PointerIdForFinger(std::int64_t fingerId, bool release) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const auto& p) { return p.first == fingerId; });
    int id = 0;
    if (it != _fingers.end()) {
        id = it->second;
        if (release) _fingers.erase(it);
        return id;
    }
    // Lowest free id from 1, so a second finger is pointer 2 while the first is down.
    for (id = 1;; ++id) {
        if (std::none_of(_fingers.begin(), _fingers.end(), [id](const auto& p) { return p.second == id; })) break;
    }
    if (!release) _fingers.emplace_back(fingerId, id);
    return id;
}

void SdlWindow::SetAway(bool& reason, bool value, IBackendEvents& events) {
    const bool wasAway = IsAway();
    reason = value;
    if (IsAway() != wasAway) events.OnPauseChanged(IsAway());
}

void SdlWindow::Translate(const SDL_Event& event, IBackendEvents& events) {
    const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        events.OnQuitRequested();
        break;
    // Away means out of sight: minimised, hidden, or the app in the background (a phone's home
    // button, a locked screen where SDL reports it). Another window taking the keyboard is not away.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        SetAway(_inBackground, true, events);
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        SetAway(_inBackground, false, events);
        break;
    case SDL_WINDOWEVENT:
        // Another window of the process (a tool's, a test's) says nothing about this one.
        if (event.window.windowID != SDL_GetWindowID(_window)) break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            SetAway(_minimised, true, events);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetAway(_minimised, false, events);
            events.OnExposed();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            SetAway(_hidden, true, events);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            SetAway(_hidden, false, events);
            // Mapped again (a renderer may recreate the window): full screen is set up anew.
            FillScreenIfUnmanaged();
            events.OnExposed();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            events.OnFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.OnFocusChanged(true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RecordWindowedPlacement();
            PlacementChanged.Invoke();
            events.OnWindowResized(event.window.data1, event.window.data2);
            break;
        case SDL_WINDOWEVENT_MOVED:
            RecordWindowedPlacement();
            PlacementChanged.Invoke();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            events.OnExposed();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        events.OnPointer({event.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up, 0,
                          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, {}, ctrl});
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        events.OnPointer({PointerEventType::Move, 0,
                          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, {}, ctrl});
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        float dx = event.wheel.preciseX;
        float dy = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            dx = -dx;
            dy = -dy;
        }
        events.OnPointer({PointerEventType::Wheel, 0, {static_cast<float>(mx), static_cast<float>(my)}, {dx, dy}, ctrl});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const Vec2 size = WindowSize();
        const Vec2 position{event.tfinger.x * size.X, event.tfinger.y * size.Y};
        const bool up = event.type == SDL_FINGERUP;
        const int id = PointerIdForFinger(static_cast<std::int64_t>(event.tfinger.fingerId), up);
        const PointerEventType type = event.type == SDL_FINGERDOWN ? PointerEventType::Down
                                      : up                         ? PointerEventType::Up
                                                                   : PointerEventType::Move;
        events.OnPointer({type, id, position, {}, ctrl});
        break;
    }
    case SDL_TEXTINPUT:
        if (_textInput) events.OnTextInput({TextEdit::Insert, event.text.text});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (_textInput && TranslateEditingKey(event, events)) break;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
        KeyEvent key;
        key.Down = event.type == SDL_KEYDOWN;
        key.Repeat = event.key.repeat != 0;
        key.NativeCode = event.key.keysym.sym;
        key.Shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        key.Ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
        const SDL_Keycode sym = event.key.keysym.sym;
        switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key.Key = KeyCode::Back;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key.Key = KeyCode::Enter;
            break;
        case SDLK_SPACE:
            key.Key = KeyCode::Space;
            break;
        case SDLK_LEFT: key.Key = KeyCode::Left; break;
        case SDLK_RIGHT: key.Key = KeyCode::Right; break;
        case SDLK_UP: key.Key = KeyCode::Up; break;
        case SDLK_DOWN: key.Key = KeyCode::Down; break;
        case SDLK_TAB: key.Key = KeyCode::Tab; break;
        case SDLK_PAGEUP: key.Key = KeyCode::PageUp; break;
        case SDLK_PAGEDOWN: key.Key = KeyCode::PageDown; break;
        case SDLK_HOME: key.Key = KeyCode::Home; break;
        case SDLK_END: key.Key = KeyCode::End; break;
        case SDLK_F1: key.Key = KeyCode::F1; break;
        case SDLK_F11: key.Key = KeyCode::F11; break;
        default:
            // Letters as the layout labels them (SDL reports the key's character in lower case).
            if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) {
                key.Key = KeyCode::Character;
                key.Character = static_cast<char>(sym);
            } else {
                key.Key = KeyCode::Other;
            }
            break;
        }
        events.OnKey(key);
        break;
    }
    default:
        break;
    }
}

} // namespace Engine

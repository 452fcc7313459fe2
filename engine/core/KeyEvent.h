#pragma once
#include <cstdint>

namespace Engine {

enum class KeyCode : std::uint8_t {
    Other = 0,
    Back = 1,
    Enter = 2,
    Space = 3,
    Left = 4,
    Right = 5,
    Up = 6,
    Down = 7,
    Tab = 8,
    F1 = 9,
    F11 = 10,
    // A letter or digit key; the lower-case character it is labelled with is in Character.
    Character = 11,
    PageUp = 12,
    PageDown = 13,
    Home = 14,
    End = 15,
};

// A key press or release. Back is Escape on desktop and the system back key on Android.
struct KeyEvent {
    KeyCode Key = KeyCode::Other;
    bool Down = true;
    int NativeCode = 0; // the backend's key code, for keys the engine does not name
    char Character = 0; // 'a'..'z' or '0'..'9' with KeyCode::Character
    bool Shift = false;
    bool Ctrl = false;
    // The system's automatic repeat of a held key (presses only); the game decides what a repeat may do.
    bool Repeat = false;
};

} // namespace Engine

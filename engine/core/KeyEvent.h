#pragma once
#include <cstdint>

namespace Engine {

enum class KeyCode : std::uint8_t { Other = 0, Back = 1, Enter = 2, Space = 3 };

// A key press or release. Back is Escape on desktop and the system back key on Android.
struct KeyEvent {
    KeyCode Key = KeyCode::Other;
    bool Down = true;
    int NativeCode = 0; // the backend's key code, for keys the engine does not name
};

} // namespace Engine

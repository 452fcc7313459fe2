#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/KeyEvent.h"

namespace Engine {

// Key presses written as text: "Left", "Shift+Right", "Ctrl+N", "Enter", "Escape", "F1", "PageDown", "k".
// Names and modifiers are case-insensitive; a single letter or digit is that character's key.
// "Repeat+Down" is the automatic repeat of a held Down.
class KeyNames {
public:
    // A key press, or none when the text names no key.
    static std::optional<KeyEvent> Parse(std::string_view text);
    // The text Parse reads back as the same press.
    static std::string Format(const KeyEvent& key);
};

} // namespace Engine
